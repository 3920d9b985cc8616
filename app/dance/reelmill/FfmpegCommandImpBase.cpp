/*
 * Supplies back-end defaults: asking for a return code throws unless overridden, and folder tokens
 * are filled into arguments already split, so a folder name with blanks stays in one argument.
 */
#include "app/dance/reelmill/FfmpegCommandImpBase.h"

#include "app/dance/reelmill/FfmpegCommand.h"
#include "engine/core/Exceptions.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"

namespace Reelmill {

int FfmpegCommandImpBase::ReturnCode() const {
  throw engine::InvalidOperationException("This ffmpeg back-end gives no return code.");
}

// Works on its own copy, so arguments passed as an lvalue keep their tokens.
CommandArguments FfmpegCommandImpBase::ParseOptions(CommandArguments arguments) {
  auto& folders = platform::Services::Get<platform::IAppFolders>();
  arguments.ReplaceText(FfmpegCommand::kPersistentDataPath, folders.DataFolder().string());
  arguments.ReplaceText(FfmpegCommand::kTemporaryCachePath, folders.TemporaryFolder().string());
  arguments.ReplaceText(FfmpegCommand::kStreamingAssetsPath, folders.AssetsFolder().string());
  return arguments;
}

}  // namespace Reelmill
