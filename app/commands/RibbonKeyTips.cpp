/*
 * Works out the key tips of one ribbon level, then follows the keys typed against them. Assign
 * gives each entry a tip, and Start makes a list of tips the only level. Type, Visible and Back
 * then work on typed_ and on the levels_ stack, where a tip shared by several elements pushes a
 * numbered choice level on top. Only ASCII letters are folded to lower case, for stored tips and
 * typed keys alike.
 */
#include "app/commands/RibbonKeyTips.h"

#include <algorithm>
#include <map>

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool IsTipLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

std::u16string Lowered(std::u16string_view text) {
  std::u16string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

// The letters and digits of a label, in lower case; mnemonic marks dropped.
std::u16string TipLetters(std::u16string_view label) {
  std::u16string letters;
  for (const char16_t c : label) {
    if (IsTipLetter(Lower(c))) letters += Lower(c);
  }
  // The "k" for a label with no letters or digits keeps letters[0] readable in Assign.
  return letters.empty() ? u"k" : letters;
}

// Neither tip starts the other, so typing one never stops at the other.
bool Apart(std::u16string_view a, std::u16string_view b) { return !a.starts_with(b) && !b.starts_with(a); }

// Tips for a choice among n elements: their numbers from 1, all of one width.
std::vector<std::u16string> Numbers(std::size_t n) {
  // Padding every number to the width of n means no number is a prefix of another: for n = 12 the
  // tips run "01" to "12", so typing "1" waits for a second digit.
  const std::size_t width = std::to_string(n).size();
  std::vector<std::u16string> numbers;
  for (std::size_t i = 1; i <= n; ++i) {
    std::string digits = std::to_string(i);
    digits.insert(0, width - digits.size(), '0');
    numbers.emplace_back(digits.begin(), digits.end());
  }
  return numbers;
}

}  // namespace

std::vector<std::u16string> CRibbonKeyTips::Assign(std::span<const Entry> entries) {
  std::vector<std::u16string> tips(entries.size());
  std::vector<std::u16string> used;
  // A first letter that several elements would want starts two-letter tips
  // only, so that none of them takes the single letter from the others.
  std::map<char16_t, int> wanted;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].tip.empty()) {
      tips[i] = Lowered(entries[i].tip);
      used.push_back(tips[i]);
      // A given tip counts 2, so its first letter is never offered alone to a labelled element.
      wanted[tips[i][0]] += 2;
    } else {
      ++wanted[TipLetters(entries[i].label)[0]];
    }
  }
  const auto free = [&used](const std::u16string& tip) {
    return std::all_of(used.begin(), used.end(), [&tip](const std::u16string& other) { return Apart(tip, other); });
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].tip.empty()) continue;
    const std::u16string letters = TipLetters(entries[i].label);
    std::vector<std::u16string> candidates;
    // The single letter is a candidate only when exactly one labelled element and no given tip
    // start with it. After it come the first letter plus each later letter, then the first letter
    // plus a digit, then every pair from aa to zz, and the first candidate apart from all used
    // tips wins. "Save hex" and "Save bin" count 2 for 's', so they get "sa" and "sv".
    if (wanted[letters[0]] == 1) candidates.push_back(letters.substr(0, 1));
    for (std::size_t j = 1; j < letters.size(); ++j) candidates.push_back({letters[0], letters[j]});
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) candidates.push_back({letters[0], digit});
    for (char16_t first = u'a'; first <= u'z'; ++first) {
      for (char16_t second = u'a'; second <= u'z'; ++second) candidates.push_back({first, second});
    }
    const auto chosen = std::find_if(candidates.begin(), candidates.end(), free);
    tips[i] = chosen != candidates.end() ? *chosen : u"";
    used.push_back(tips[i]);
  }
  return tips;
}

void CRibbonKeyTips::Start(std::vector<std::u16string> tips) {
  Level level;
  for (std::size_t i = 0; i < tips.size(); ++i) {
    if (tips[i].empty()) continue;
    level.elements.push_back(i);
    level.tips.push_back(Lowered(tips[i]));
  }
  levels_.assign(1, std::move(level));
  typed_.clear();
}

void CRibbonKeyTips::Clear() {
  levels_.clear();
  typed_.clear();
}

std::vector<CRibbonKeyTips::Shown> CRibbonKeyTips::Visible() const {
  std::vector<Shown> shown;
  if (!Active()) return shown;
  const Level& level = Top();
  for (std::size_t i = 0; i < level.tips.size(); ++i) {
    if (level.tips[i].starts_with(typed_)) shown.push_back({level.elements[i], level.tips[i]});
  }
  return shown;
}

std::optional<std::size_t> CRibbonKeyTips::Type(char16_t key) {
  if (!Active()) return std::nullopt;
  const std::u16string typed = typed_ + Lower(key);
  const Level& level = Top();
  std::vector<std::size_t> fitting;
  std::vector<std::size_t> complete;
  for (std::size_t i = 0; i < level.tips.size(); ++i) {
    if (!level.tips[i].starts_with(typed)) continue;
    fitting.push_back(i);
    if (level.tips[i] == typed) complete.push_back(level.elements[i]);
  }
  if (fitting.empty()) return std::nullopt;
  // Typing goes on while no tip is complete or some fitting tip is longer: with tips "s" and "sa",
  // typing 's' only waits.
  if (complete.empty() || complete.size() < fitting.size()) {
    typed_ = typed;
    return std::nullopt;
  }
  typed_.clear();
  if (complete.size() == 1) return complete.front();
  // Every fitting tip equals the letters typed, so the elements sharing that tip become a new
  // level numbered 1 to n. It keeps their original element numbers, so a later key still returns
  // those.
  levels_.push_back({complete, Numbers(complete.size())});
  return std::nullopt;
}

// Undoes one step per call: first the letters typed, then the top choice level. The started level
// is never removed here, which is when false comes back.
bool CRibbonKeyTips::Back() {
  if (!typed_.empty()) {
    typed_.clear();
    return true;
  }
  if (levels_.size() > 1) {
    levels_.pop_back();
    return true;
  }
  return false;
}
