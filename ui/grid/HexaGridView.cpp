/*
 * Builds the DUT-buffer grid view from the host's DUT buffer and a fixed context menu table, whose
 * entries with id 0 and no text split the commands into groups.
 */
#include "ui/grid/HexaGridView.h"

#include "app/host/Host.h"

namespace {

constexpr GridMenuItem kItems[] = {
    {CHexaGridView::kCmdRead, u"Read"},
    {CHexaGridView::kCmdWrite, u"Write"},
    {CHexaGridView::kCmdVerify, u"Verify"},
    {0, nullptr},
    {CHexaGridView::kCmdEraseBuffer, u"Erase buffer"},
    {0, nullptr},
    {CHexaGridView::kCmdChecksum, u"Checksum"},
};

}  // namespace

const GridMenu CHexaGridView::kMenu{kMenuResource, u"DUT", kItems};

CHexaGridView::CHexaGridView() : CGridView(Host().DutBuffer(), kMenu) {}
