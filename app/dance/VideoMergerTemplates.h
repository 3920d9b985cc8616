#pragma once

namespace quor {

// The command templates of the dance scene's editing chain, as scene data. Every one ends in the
// same encoding; the cut seeks before its input; the music gets its timestamps reset before the mix;
// the combined graph keeps the take's sound beside its "[out]" video.
struct VideoMergerTemplates {
  static constexpr const char* kEncode = " -pix_fmt yuv420p -c:v \"{VIDEO_CODEC}\" -c:a aac \"{OUTPUT_FILE_NAME}\"";
  static constexpr const char* kConvert = "-i \"{INPUT_FILE_NAME}\" {VIDEO_FILTERS}";
  static constexpr const char* kCut = "-ss {START_TIME} -i \"{INPUT_FILE_NAME}\" -t {DURATION} {VIDEO_FILTERS}";
  static constexpr const char* kSideBySide = "{INPUT_FILE_NAMES} {VIDEO_FILTERS}";
  static constexpr const char* kApplyFilter = "-i \"{INPUT_FILE_NAME}\" {VIDEO_FILTERS}";
  static constexpr const char* kCombined =
      "-i \"{INPUT_FILE_NAME}\" {VIDEO_FILTERS_INPUT} -filter_complex \"{VIDEO_FILTERS}\" -map \"[out]\" -map 0:a?";
  static constexpr const char* kChromaKey =
      "-i \"{BACKGROUND_FILE_NAME}\" -i \"{INPUT_FILE_NAME}\" -filter_complex "
      "\"[1:v]chromakey=0x00FF00:0.3:0.1[ck];[0:v][ck]overlay=shortest=1[out]\" -map \"[out]\" -map 1:a?";
  static constexpr const char* kAddAudio =
      "-i \"{INPUT_FILE_NAME}\" -i \"{AUDIO_FILE_NAME}\" -filter_complex "
      "\"[0:a]asetpts=PTS-STARTPTS[take];[1:a]volume={AUDIO_VOLUME}[music];[take][music]amix=inputs=2:duration=first"
      "[mix]\" -map 0:v -map \"[mix]\"";
  static constexpr const char* kImageToVideo =
      "-loop 1 -t 3 -i \"{INPUT_FILE_NAME}\" -f lavfi -t 3 -i anullsrc=r=44100:cl=stereo {VIDEO_FILTERS} -shortest";
  static constexpr const char* kJoin =
      "{INPUT_FILE_NAMES} -filter_complex \"{FILTERS}\" -map \"[outv]\" -map \"[outa]\"";
};

}  // namespace quor
