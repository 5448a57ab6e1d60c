/*
 * Builds the pattern-buffer grid view from the host's pattern buffer and a fixed context menu
 * table, whose entries with id 0 and no text split the commands into groups.
 */
#include "ui/grid/HexFileGridView.h"

#include "app/host/Host.h"

namespace {

constexpr GridMenuItem kItems[] = {
    {CHexFileGridView::kCmdCopyToBuffer, u"Copy to Buffer"},
    {CHexFileGridView::kCmdCopyFromBuffer, u"Copy from Buffer"},
    {0, nullptr},
    {CHexFileGridView::kCmdErase, u"Erase"},
    {0, nullptr},
    {CHexFileGridView::kCmdChecksum, u"Checksum"},
};

}  // namespace

const GridMenu CHexFileGridView::kMenu{kMenuResource, u"DUT", kItems};

CHexFileGridView::CHexFileGridView() : CGridView(Host().PatternBuffer(), kMenu) {}
