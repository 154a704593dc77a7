/*
 * Turns a Graph into a byte stream with a single-use GraphWriter. Nothing written is patched
 * later, so the order of calls is the order of the bytes. Write drains a queue of object ids, and
 * writing one object passes its members through Reference, which queues the ids it meets. done_,
 * metadata_ and libraries_ remember what the stream already holds, so that repeats become short
 * references by id. A library record must be finished before the record that names its id begins.
 */
#include "engine/serial/NrbfWriter.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/ByteSink.h"

namespace vx::nrbf {
namespace {

// Holds the state of one stream. Objects and libraries draw their ids from one number space, and
// the lookup tables are valid for this stream only, so a writer cannot serve a second graph.
class GraphWriter {
public:
    explicit GraphWriter(const Graph& graph) : graph_(graph) {
        // Library ids start above the highest object id, so the two cannot collide: objects 1, 2
        // and 5 make the first library 6. Starting from 0 gives 1 for a graph without objects.
        std::int32_t top = 0;
        for (const Object& o : graph.Objects())
            top = std::max(top, o.id);
        nextLibraryId_ = top + 1;
    }

    std::vector<std::uint8_t> Write() {
        out_.U8(static_cast<std::uint8_t>(RecordType::SERIALIZED_STREAM_HEADER));
        out_.I32(graph_.rootId);
        out_.I32(-1); // header id, as the .NET formatter writes it
        out_.I32(1);  // major version
        out_.I32(0);  // minor version
        // The root goes through the queue like other objects. If the graph has no object with that
        // id, the stream is just the header and the end record.
        Schedule(graph_.rootId);
        while (!queue_.empty()) {
            const Object* o = graph_.Find(queue_.front());
            queue_.pop_front();
            if (o) WriteObject(*o);
        }
        out_.U8(static_cast<std::uint8_t>(RecordType::MESSAGE_END));
        // The buffer is a member and would be copied without the move; afterwards the writer is
        // spent.
        return std::move(out_.bytes);
    }

private:
    // insert tells whether the id is new, so an id is queued at most once. This is what ends the
    // loop in Write when objects refer to each other in a cycle.
    void Schedule(std::int32_t id) {
        if (done_.insert(id).second) queue_.push_back(id);
    }

    void WriteObject(const Object& o) {
        switch (o.kind) {
        case Object::Kind::STRING:
            out_.U8(static_cast<std::uint8_t>(RecordType::BINARY_OBJECT_STRING));
            out_.I32(o.id);
            out_.String(o.text);
            break;
        case Object::Kind::CLASS:
            WriteClass(o);
            break;
        case Object::Kind::ARRAY:
            WriteArray(o);
            break;
        }
    }

    // Writes the library record at once if the name is new, so it may be called only between
    // records, not after a class or array record has begun. For a known name it writes nothing and
    // returns the same id.
    std::int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        std::int32_t id = nextLibraryId_++;
        out_.U8(static_cast<std::uint8_t>(RecordType::BINARY_LIBRARY));
        out_.I32(id);
        out_.String(name);
        libraries_.emplace(name, id);
        return id;
    }

    // Strings, objects and arrays of them have no extra data. at() throws for a library that has
    // no id yet, so callers run Library for CLASS types beforehand.
    void AdditionalInfo(const MemberType& t) {
        switch (t.binary) {
        case BinaryType::PRIMITIVE:
        case BinaryType::PRIMITIVE_ARRAY:
            out_.U8(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SYSTEM_CLASS:
            out_.String(t.className);
            break;
        case BinaryType::CLASS:
            out_.String(t.className);
            out_.I32(libraries_.at(t.libraryName));
            break;
        default:
            break;
        }
    }

    void WriteClass(const Object& o) {
        const ClassLayout& layout = *o.layout;
        // Layouts are matched by address, not by content, so equal layouts at two addresses each
        // get a full record. If object 3 was the first with a layout, object 7 writes record type
        // 1, then 7, then 3, and goes on to its values.
        if (auto it = metadata_.find(&layout); it != metadata_.end()) {
            out_.U8(static_cast<std::uint8_t>(RecordType::CLASS_WITH_ID));
            out_.I32(o.id);
            out_.I32(it->second);
        } else {
            // Libraries first: the class record refers to them by id.
            std::int32_t libraryId = layout.systemClass ? 0 : Library(layout.libraryName);
            for (const MemberType& t : layout.memberTypes)
                if (t.binary == BinaryType::CLASS) Library(t.libraryName);
            out_.U8(static_cast<std::uint8_t>(layout.systemClass
                                                  ? RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES
                                                  : RecordType::CLASS_WITH_MEMBERS_AND_TYPES));
            out_.I32(o.id);
            out_.String(layout.name);
            out_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
            for (const std::string& n : layout.memberNames)
                out_.String(n);
            // All type bytes come first, then the extra data in the same member order: an INT32
            // and a STRING member give 0 1, then the single byte 8.
            for (const MemberType& t : layout.memberTypes)
                out_.U8(static_cast<std::uint8_t>(t.binary));
            for (const MemberType& t : layout.memberTypes)
                AdditionalInfo(t);
            if (!layout.systemClass) out_.I32(libraryId);
            metadata_.emplace(&layout, o.id);
        }
        // A reader expects one value per declared member, so missing values are written as null
        // and surplus ones are dropped.
        for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) {
            const Value v = i < o.values.size() ? o.values[i] : Value::Null();
            if (layout.memberTypes[i].binary == BinaryType::PRIMITIVE)
                Primitive(layout.memberTypes[i].primitive, v);
            else
                Reference(v);
        }
    }

    void WriteArray(const Object& o) {
        const MemberType& t = o.elementType;
        auto length = static_cast<std::int32_t>(o.values.size());
        // These three element types have compact records of their own. Other types, such as
        // classes or nested arrays, need the general record with its rank, here 1, and a full type
        // description.
        if (t.binary == BinaryType::STRING || t.binary == BinaryType::OBJECT ||
            t.binary == BinaryType::PRIMITIVE) {
            RecordType r = t.binary == BinaryType::STRING   ? RecordType::ARRAY_SINGLE_STRING
                           : t.binary == BinaryType::OBJECT ? RecordType::ARRAY_SINGLE_OBJECT
                                                            : RecordType::ARRAY_SINGLE_PRIMITIVE;
            out_.U8(static_cast<std::uint8_t>(r));
            out_.I32(o.id);
            out_.I32(length);
            if (t.binary == BinaryType::PRIMITIVE) {
                out_.U8(static_cast<std::uint8_t>(t.primitive));
                for (const Value& v : o.values)
                    Primitive(t.primitive, v);
                // Primitive elements are packed without record codes, so they must not pass
                // through Elements.
                return;
            }
        } else {
            if (t.binary == BinaryType::CLASS) Library(t.libraryName);
            out_.U8(static_cast<std::uint8_t>(RecordType::BINARY_ARRAY));
            out_.I32(o.id);
            out_.U8(static_cast<std::uint8_t>(BinaryArrayType::SINGLE));
            out_.I32(1);
            out_.I32(length);
            out_.U8(static_cast<std::uint8_t>(t.binary));
            AdditionalInfo(t);
        }
        Elements(o.values);
    }

    // Joins neighbouring nulls: a reference, three nulls and a reference give a member reference,
    // one OBJECT_NULL_MULTIPLE_256 with count 3, and a member reference. One byte counts up to
    // 255, so a run of 256 takes the 32-bit form.
    void Elements(const std::vector<Value>& values) {
        for (std::size_t i = 0; i < values.size();) {
            std::size_t run = 0;
            while (i + run < values.size() && values[i + run].IsNull())
                ++run;
            if (run == 0) {
                Reference(values[i++]);
                continue;
            }
            if (run == 1)
                out_.U8(static_cast<std::uint8_t>(RecordType::OBJECT_NULL));
            else if (run < 256) {
                out_.U8(static_cast<std::uint8_t>(RecordType::OBJECT_NULL_MULTIPLE_256));
                out_.U8(static_cast<std::uint8_t>(run));
            } else {
                out_.U8(static_cast<std::uint8_t>(RecordType::OBJECT_NULL_MULTIPLE));
                out_.I32(static_cast<std::int32_t>(run));
            }
            i += run;
        }
    }

    /// A member or element that is not a primitive: null, an inline string the
    /// first time, or a member reference.
    void Reference(const Value& v) {
        const Object* target = v.IsReference() ? graph_.Find(v.id) : nullptr;
        if (!target) {
            out_.U8(static_cast<std::uint8_t>(RecordType::OBJECT_NULL));
            return;
        }
        // The insert both tests for the first use and keeps the string out of the queue, so its
        // text appears once.
        if (target->kind == Object::Kind::STRING && done_.insert(target->id).second) {
            WriteObject(*target);
            return;
        }
        // The id may point forward to an object still to be written. Schedule sees that it
        // follows, and does nothing if it is already queued or written.
        out_.U8(static_cast<std::uint8_t>(RecordType::MEMBER_REFERENCE));
        out_.I32(target->id);
        Schedule(target->id);
    }

    void Primitive(PrimitiveType p, const Value& v) {
        switch (p) {
        case PrimitiveType::SINGLE:
            out_.F32(static_cast<float>(v.real));
            break;
        case PrimitiveType::DOUBLE:
            out_.F64(v.real);
            break;
        case PrimitiveType::CHAR:
            out_.Utf8(static_cast<std::uint32_t>(v.integer));
            break;
        case PrimitiveType::DECIMAL:
            out_.String(std::to_string(v.integer));
            break;
        default:
            // The cast keeps the two's complement bits, so the low bytes are right for signed
            // types too: -1 as INT16 becomes FF FF.
            out_.Le(static_cast<std::uint64_t>(v.integer), PrimitiveSize(p));
            break;
        }
    }

    const Graph& graph_;
    ByteSink out_;
    std::deque<std::int32_t> queue_;
    std::unordered_set<std::int32_t> done_; // written or scheduled
    // The id of the first object written with each layout, which later objects name.
    std::unordered_map<const ClassLayout*, std::int32_t> metadata_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::int32_t nextLibraryId_ = 1;
};

} // namespace

std::vector<std::uint8_t> WriteGraph(const Graph& graph) {
    return GraphWriter(graph).Write();
}

} // namespace vx::nrbf
