// Key tips: the short letter codes shown over the ribbon's elements while the
// person drives the ribbon from the keyboard, and which element the letters
// typed so far pick. Elements are numbered by the caller; this class only
// knows their tips.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CRibbonKeyTips {
 public:
  /// An element offered at one level: the text it shows and the tip the
  /// ribbon's tables give it, if any.
  struct Entry {
    std::u16string_view label;
    std::u16string_view tip;
  };

  /// A tip on screen: the element it stands for and the text it shows.
  struct Shown {
    std::size_t element;
    std::u16string text;
  };

  /// The tips of one level, one per entry: a given tip is kept as it is
  /// (several elements may share it); the others are made from the letters
  /// of their labels so that none of them starts another tip.
  static std::vector<std::u16string> Assign(std::span<const Entry> entries);

  /// Shows a level: element i carries tips[i].
  void Start(std::vector<std::u16string> tips);
  /// Nothing shown any more.
  void Clear();
  bool Active() const { return !levels_.empty(); }

  /// The tips that still fit what was typed. While the person chooses among
  /// elements that share the tip just typed, these carry numbers instead.
  std::vector<Shown> Visible() const;

  /// A key typed: the element whose tip it completes. A key that fits no tip
  /// changes nothing; a tip shared by several elements leads to the choice
  /// among them.
  std::optional<std::size_t> Type(char16_t key);
  /// Escape: forgets the letters typed, or the choice; false when the level
  /// had nothing to forget.
  bool Back();

 private:
  struct Level {
    std::vector<std::size_t> elements;
    std::vector<std::u16string> tips;
  };
  /// The shown level: the one started, or the choice on top of it.
  const Level& Top() const { return levels_.back(); }

  std::vector<Level> levels_;
  std::u16string typed_;
};
