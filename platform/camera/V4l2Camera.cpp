/*
 * Streams YUYV pictures from a V4L2 device and publishes them as RGBA textures. Play opens the
 * device and starts a thread on Capture, which waits for a filled buffer, converts it and leaves
 * the result in latest_ under latestMutex_. Capture then posts Publish to the dispatcher, where
 * the pixels move into the texture and the event is raised. Stop joins the thread before Close
 * unmaps the buffers, so the thread reads the descriptor, the sizes and the mappings without a
 * lock.
 */
#include "platform/camera/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace platform {

namespace {

constexpr unsigned kBufferCount = 4;

// ioctl, tried again when a signal interrupted it.
int Control(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

bool IsStreamingCapture(int fd, std::string* card) {
  v4l2_capability cap{};
  if (Control(fd, VIDIOC_QUERYCAP, &cap) == -1) return false;
  // A device with several nodes lists the abilities of all of them in capabilities; device_caps,
  // when present, holds those of the opened node alone.
  const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (card) *card = reinterpret_cast<const char*>(cap.card);
  return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

// The integer conversion can overshoot at both ends, and a plain cast would wrap: -1 would become
// 255.
std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

std::string V4l2Camera::FindDevice() {
  for (int i = 0; i < 64; ++i) {
    std::string path = "/dev/video" + std::to_string(i);
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    // Numbers can have gaps, so a node that does not open is skipped and the search goes on.
    if (fd < 0) continue;
    const bool capture = IsStreamingCapture(fd, nullptr);
    ::close(fd);
    if (capture) return path;
  }
  return {};
}

std::shared_ptr<V4l2Camera> V4l2Camera::Create(Settings settings) {
  if (settings.width < 16 || settings.height < 16 || settings.width > 4096 || settings.height > 4096)
    throw engine::ArgumentException("A camera needs sides of 16 to 4096 pixels.");
  // The constructor is private, out of reach of make_shared. Capture needs a shared owner, as it
  // calls weak_from_this.
  return std::shared_ptr<V4l2Camera>(new V4l2Camera(std::move(settings)));
}

V4l2Camera::~V4l2Camera() { Stop(); }

std::optional<CameraDevice> V4l2Camera::CurrentDevice() const {
  // With no device set, each call probes the nodes again. The card name is known only after Open
  // has read it; until then the path serves as the name.
  const std::string path = settings_.device.empty() ? FindDevice() : settings_.device;
  if (path.empty()) return std::nullopt;
  // A desktop's camera looks at its user.
  return CameraDevice{deviceName_.empty() ? path : deviceName_, true};
}

void V4l2Camera::YuyvToRgba(std::span<const std::uint8_t> yuyv, int width, int height,
                            std::vector<std::uint8_t>& rgba) {
  // An even width makes the exact size a multiple of 4, so the loop below reads whole groups only.
  if (width <= 0 || height <= 0 || width % 2 != 0 ||
      yuyv.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2)
    throw engine::ArgumentException("The YUYV picture does not fit its size.");
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* out = rgba.data();
  for (std::size_t i = 0; i < yuyv.size(); i += 4) {
    // Four bytes Y0 U Y1 V give two pixels that share one colour. For Y 81, U 90, V 240: c is
    // 19370, red (19370 + 45808 + 128) >> 8 = 255, green 2 >> 8 = 0, and blue -110 >> 8 = -1,
    // clamped to 0.
    const int u = yuyv[i + 1] - 128, v = yuyv[i + 3] - 128;
    for (int k = 0; k < 2; ++k) {
      const int c = 298 * (yuyv[i + static_cast<std::size_t>(k) * 2] - 16);
      *out++ = Clamp((c + 409 * v + 128) >> 8);
      *out++ = Clamp((c - 100 * u - 208 * v + 128) >> 8);
      *out++ = Clamp((c + 516 * u + 128) >> 8);
      *out++ = 255;
    }
  }
}

// The order is fixed by the driver: format, then buffers sized for it, then queueing, then
// streaming. A failure returns at once and leaves what was acquired in fd_ and buffers_; Play
// calls Close to release it.
bool V4l2Camera::Open(std::string& error) {
  const std::string path = settings_.device.empty() ? FindDevice() : settings_.device;
  if (path.empty()) {
    error = "no capture device under /dev/video*";
    return false;
  }
  fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  if (fd_ < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!IsStreamingCapture(fd_, &deviceName_)) {
    error = path + " is not a streaming capture device";
    return false;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = static_cast<std::uint32_t>(settings_.width);
  format.fmt.pix.height = static_cast<std::uint32_t>(settings_.height);
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver may accept the call yet choose another format or size, and writes its choice back
  // into the struct. Hence the second test, and the sizes are read from it below.
  if (Control(fd_, VIDIOC_S_FMT, &format) == -1 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
    error = path + " does not deliver YUYV pictures";
    return false;
  }
  width_ = static_cast<int>(format.fmt.pix.width);
  height_ = static_cast<int>(format.fmt.pix.height);
  bytesPerLine_ = format.fmt.pix.bytesperline;
  // Rows may be padded, so bytesPerLine_ may exceed two bytes per pixel but not fall below: 640
  // pixels need at least 1280.
  if (width_ < 2 || height_ < 1 || width_ % 2 != 0 || width_ > 4096 || height_ > 4096 ||
      bytesPerLine_ < static_cast<std::uint32_t>(width_) * 2) {
    error = path + " chose a picture size this build does not read";
    return false;
  }
  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // The driver gives the time per frame, so the rate is its inverse: 1/30 s gives 30. Without an
  // answer frameRate_ keeps its value.
  if (Control(fd_, VIDIOC_G_PARM, &parm) == 0 && parm.parm.capture.timeperframe.numerator > 0)
    frameRate_ = static_cast<float>(parm.parm.capture.timeperframe.denominator) /
                 static_cast<float>(parm.parm.capture.timeperframe.numerator);
  v4l2_requestbuffers request{};
  request.count = kBufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  // The driver may grant another count than asked for. With a single buffer it would have nowhere
  // to write while Capture reads.
  if (Control(fd_, VIDIOC_REQBUFS, &request) == -1 || request.count < 2) {
    error = path + " has no memory-mapped buffers";
    return false;
  }
  for (std::uint32_t i = 0; i < request.count; ++i) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (Control(fd_, VIDIOC_QUERYBUF, &buffer) == -1) {
      error = path + ": a buffer cannot be queried";
      return false;
    }
    void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
    if (start == MAP_FAILED) {
      error = path + ": a buffer cannot be mapped";
      return false;
    }
    // Stored before queueing, so Close unmaps it even if that fails. Its position equals the
    // driver's index, by which Capture finds it.
    buffers_.push_back({start, buffer.length});
    if (Control(fd_, VIDIOC_QBUF, &buffer) == -1) {
      error = path + ": a buffer cannot be queued";
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Control(fd_, VIDIOC_STREAMON, &type) == -1) {
    error = path + " does not start streaming";
    return false;
  }
  return true;
}

// Works after a partly failed Open too, and does nothing when nothing is open. Streaming stops
// first, so the driver lets go of the buffers before they are unmapped.
void V4l2Camera::Close() {
  if (fd_ >= 0) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Control(fd_, VIDIOC_STREAMOFF, &type);
  }
  for (const Buffer& b : buffers_) munmap(b.start, b.length);
  buffers_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void V4l2Camera::Play() {
  if (running_) return;
  std::string error;
  if (!Open(error)) {
    engine::Log::Error("The camera cannot start: {}", error);
    Close();
    return;
  }
  // Both are fetched on the calling thread and set before the capture thread starts, which uses
  // them.
  dispatcher_ = engine::MainThreadDispatcher::Current();
  clock_ = &engine::RuntimeContext::Current().GetClock();
  stopping_ = false;
  running_ = true;
  thread_ = std::thread([this] { Capture(); });
}

void V4l2Camera::Stop() {
  if (!running_) return;
  stopping_ = true;
  // Capture looks at stopping_ at least every 100 ms when no picture comes, so the join is short.
  thread_.join();
  running_ = false;
  Close();
}

void V4l2Camera::Capture() {
  std::vector<std::uint8_t> packed, converted;
  while (!stopping_) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, 100);
    if (ready <= 0) continue;
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_DQBUF, &buffer) == -1) continue;
    // The last row may lack its padding. With 1344 bytes per line, 640 x 480 needs 1344 * 479 +
    // 1280 = 645056 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 2;
    // A short buffer (a torn picture) is dropped.
    if (buffer.index < buffers_.size() &&
        std::size_t{buffer.bytesused} >=
            std::size_t{bytesPerLine_} * static_cast<std::size_t>(height_ - 1) + rowBytes) {
      const auto* bytes = static_cast<const std::uint8_t*>(buffers_[buffer.index].start);
      // YuyvToRgba takes rows without padding, so they are packed first.
      packed.resize(rowBytes * static_cast<std::size_t>(height_));
      for (int y = 0; y < height_; ++y)
        std::memcpy(&packed[static_cast<std::size_t>(y) * rowBytes],
                    bytes + static_cast<std::size_t>(y) * bytesPerLine_, rowBytes);
      YuyvToRgba(packed, width_, height_, converted);
      std::lock_guard lock(latestMutex_);
      // A picture not yet published is replaced here, and its memory comes back in converted for
      // the next one.
      latest_.swap(converted);
      latestTime_ = clock_->Now();
      // At most one Publish waits at a time; a late one finds the newest picture.
      if (!posted_) {
        posted_ = true;
        std::weak_ptr<V4l2Camera> self = weak_from_this();
        dispatcher_.Post([self] {
          if (auto camera = self.lock()) camera->Publish();
        });
      }
    }
    // Dropped pictures are handed back as well, or the driver would run out of buffers.
    Control(fd_, VIDIOC_QBUF, &buffer);
  }
}

void V4l2Camera::Publish() {
  std::vector<std::uint8_t> pixels;
  double time;
  {
    std::lock_guard lock(latestMutex_);
    // Cleared under the same lock that takes the pixels, so a later picture posts a new task.
    posted_ = false;
    pixels.swap(latest_);
    time = latestTime_;
  }
  if (!running_ || pixels.empty()) return;
  if (!texture_ || texture_->IsDestroyed() || texture_->Width() != width_ || texture_->Height() != height_) {
    texture_ = engine::Texture::Create(width_, height_, std::move(pixels), engine::TextureFormat::RGB24, deviceName_);
  } else {
    texture_->SetPixels(std::move(pixels));
  }
  // The local vector has been moved from, so the event reads the texture's pixels.
  onImage_.Raise(CameraImage{width_, height_, texture_->Pixels(), false, time});
}

}  // namespace platform
