#pragma once

#include <wx/docview.h>

#include <utility>

/// A framework document over a document of the core. Either side may start a
/// close: the framework closing the document asks the core first, and a close
/// the core starts on its own (a device opening closes every other document)
/// takes the document's windows away, and with the last one the document.
template <typename Core>
class CCoreDoc : public wxDocument {
 public:
  template <typename... Args>
  explicit CCoreDoc(Args&&... args) : core_(*this, std::forward<Args>(args)...) {}

 protected:
  Core& CoreDocument() { return core_; }

  /// Runs a step of the core that the framework itself started, so that a
  /// close inside it leaves the windows to the framework.
  template <typename Step>
  bool FromFramework(Step&& step) {
    const bool outer = inFramework_;
    inFramework_ = true;
    struct Restore {
      bool& flag;
      bool value;
      ~Restore() { flag = value; }
    } restore{inFramework_, outer};
    return step(static_cast<Core&>(core_));
  }

 private:
  class CBound : public Core {
   public:
    template <typename... Args>
    explicit CBound(CCoreDoc& owner, Args&&... args) : Core(std::forward<Args>(args)...), owner_(owner) {}

    bool Close() override {
      if (!Core::Close()) return false;
      if (!owner_.inFramework_) {
        owner_.inFramework_ = true;
        owner_.DeleteAllViews();
      }
      return true;
    }

   private:
    CCoreDoc& owner_;
  };

  CBound core_;
  bool inFramework_ = false;
};
