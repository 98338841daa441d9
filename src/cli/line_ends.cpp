/*
 * Drops the CR of each CR LF pair on its way to another stream buffer, and puts that filter into
 * an ostream for a while. Text enters by xsputn or overflow, Put gathers what passes, and Drain
 * hands it to the target. A held CR and a past failure outlive the call that met them.
 */
#include "cli/line_ends.h"

#include <algorithm>
#include <cstring>

namespace qv {

LfLineEnds::~LfLineEnds() { Release(); }

bool LfLineEnds::Put(const char* text, std::streamsize count) {
    auto left = static_cast<std::size_t>(count);
    while (left > 0) {
        if (used_ == piece_.size() && !Drain()) return false;
        const std::size_t n = std::min(left, piece_.size() - used_);
        std::memcpy(piece_.data() + used_, text, n);
        used_ += n;
        text += n;
        left -= n;
    }
    return !failed_;
}

// After one short write failed_ stays set: later pieces are discarded and every call gives false.
bool LfLineEnds::Drain() {
    if (used_ > 0 && !failed_)
        failed_ = target_->sputn(piece_.data(), static_cast<std::streamsize>(used_)) !=
                  static_cast<std::streamsize>(used_);
    used_ = 0;
    return !failed_;
}

bool LfLineEnds::Release() {
    if (heldCr_) {
        heldCr_ = false;
        Put("\r", 1);
    }
    return Drain();
}

// For "a\r" and then "\nb", the first call passes "a" and holds the CR; the second drops it and
// passes "\nb".
std::streamsize LfLineEnds::xsputn(const char* text, std::streamsize count) {
    const char* const end = text + count;
    const char* start = text;
    if (heldCr_ && start != end) {
        heldCr_ = false;
        if (*start != '\n' && !Put("\r", 1)) return 0;
    }
    while (start != end) {
        const void* found = std::memchr(start, '\r', static_cast<std::size_t>(end - start));
        if (!found) break;
        const char* cr = static_cast<const char*>(found);
        if (!Put(start, cr - start)) return start - text;
        if (cr + 1 == end) {
            heldCr_ = true;
            return count;
        }
        // The CR before an LF is dropped; a lone one passes.
        if (cr[1] != '\n' && !Put(cr, 1)) return cr - text;
        start = cr + 1;
    }
    return Put(start, end - start) ? count : start - text;
}

LfLineEnds::int_type LfLineEnds::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// A held CR stays held over a flush, as its LF may still come.
int LfLineEnds::sync() { return Drain() ? target_->pubsync() : -1; }

LfOutput::LfOutput(std::ostream& out) : out_(out), own_(out.rdbuf()), filter_(own_) {
    // Setting a new buffer clears the stream's state, so the state is saved and put back.
    const std::ios_base::iostate state = out_.rdstate();
    out_.rdbuf(&filter_);
    out_.clear(state);
}

LfOutput::~LfOutput() {
    // Released here, while a failure can still be shown as badbit on the stream.
    const bool released = filter_.Release();
    const std::ios_base::iostate state = out_.rdstate();
    out_.rdbuf(own_);
    out_.clear(released ? state : state | std::ios_base::badbit);
}

} // namespace qv
