// The command ids of the main window, each with one name: the ribbon's
// tables, the application's commands, the command hints and the operation
// fields all use these.
#pragma once

namespace cmd {

// Frame commands.
inline constexpr int kWindows = 131;
inline constexpr int kOutputPane = 149;
inline constexpr int kPropertiesPane = 150;
inline constexpr int kCaptionBar = 221;

// The framework's commands.
inline constexpr int kNew = 57600;
inline constexpr int kOpenDevice = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kNewWindow = 57648;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kHelpIndex = 57671;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;

// Pattern files and buffers.
inline constexpr int kOpenHex = 61302;
inline constexpr int kOpenBin = 61303;
inline constexpr int kSaveHex = 61304;
inline constexpr int kSaveBin = 61305;
inline constexpr int kSaveHexAs = 61306;
inline constexpr int kSaveBinAs = 61307;
inline constexpr int kMenuLink = 61308;
inline constexpr int kSaveDutAsHex = 61309;
inline constexpr int kEraseDut = 61310;
inline constexpr int kFillDut = 61311;
inline constexpr int kDutChecksum = 61315;
inline constexpr int kCopyFromPattern = 61320;
inline constexpr int kCopyToPattern = 61321;
inline constexpr int kErasePattern = 61322;
inline constexpr int kPatternChecksum = 61323;
inline constexpr int kStatusLink = 61500;

// Operation fields.
inline constexpr int kFillStart = 61312;
inline constexpr int kFillSize = 61313;
inline constexpr int kFillValue = 61314;
inline constexpr int kDeviceStart = 61330;
inline constexpr int kBlockSize = 61331;
inline constexpr int kBufferStart = 61332;
inline constexpr int kVccSlider = 61333;
inline constexpr int kVccLabel = 61334;
inline constexpr int kSequentialRead = 61335;
inline constexpr int kPageMode = 61336;
inline constexpr int kWriteProtect = 61337;
inline constexpr int kBank = 61338;

// The first three functions of the first bound handler: Read, Write, Verify.
inline constexpr int kDeviceRead = 32000;
inline constexpr int kDeviceWrite = 32001;
inline constexpr int kDeviceVerify = 32002;

}  // namespace cmd
