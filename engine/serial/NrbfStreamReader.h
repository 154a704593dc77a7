/*
 * Holds the shared state that the record readers work on, along with the small checks they have in
 * common. NextRecord counts records, Budget counts slots and Register puts finished objects into
 * the graph; each reports a breach through in_, after which the readers unwind. An instance serves
 * a single Read, since the counters and tables are not reset and the graph is moved out at the
 * end.
 */
#pragma once
// The state of one read of an MS-NRBF stream (see NrbfReader.h): the bounded
// input, the limits, the graph so far, and the libraries and class metadata
// seen. The stream's top level and the metadata records are read in
// NrbfStreamReader.cpp, objects and values in NrbfReader.cpp.

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/ByteSource.h"
#include "engine/serial/NrbfReader.h"

namespace vx::nrbf::detail {

// A byte that matches no record type may be cast too; the switches on the result send it to their
// default case.
inline RecordType AsRecord(std::uint8_t code) {
    return static_cast<RecordType>(code);
}

class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes), limits_(limits) {}

    ReadResult Read();

private:
    // Lists the records that define an object with an id. Read and ReadValue use it to decide what
    // goes to ReadObject, whose switch has to cover the same codes.
    static bool IsObjectRecord(std::uint8_t code) {
        switch (AsRecord(code)) {
        case RecordType::CLASS_WITH_ID:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
        case RecordType::CLASS_WITH_MEMBERS:
        case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
        case RecordType::BINARY_OBJECT_STRING:
        case RecordType::BINARY_ARRAY:
        case RecordType::ARRAY_SINGLE_PRIMITIVE:
        case RecordType::ARRAY_SINGLE_OBJECT:
        case RecordType::ARRAY_SINGLE_STRING:
            return true;
        default:
            return false;
        }
    }

    // On failure the 0 returned is also a valid record code, the header's, so callers must test
    // in_.Failed() before using it.
    std::uint8_t NextRecord() {
        if (++records_ > limits_.maxRecords) {
            in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records");
            return 0;
        }
        return in_.U8("a record type");
    }

    void ReadHeader();

    void ReadLibrary();

    bool Budget(std::int64_t slots, std::size_t at) {
        // slots_ never exceeds the limit, so the subtraction cannot wrap. With 1048576 allowed and
        // 1048570 used, 6 more pass and 7 fail.
        if (slots < 0 || static_cast<std::uint64_t>(slots) > limits_.maxSlots - slots_) {
            in_.Fail("more than " + std::to_string(limits_.maxSlots) + " array elements and members in all",
                     at);
            return false;
        }
        slots_ += static_cast<std::size_t>(slots);
        return true;
    }

    MemberType ReadAdditionalInfo(BinaryType binary);

    std::shared_ptr<ClassLayout> ReadClassInfo(std::int32_t& id, std::size_t at);

    void ReadMemberTypes(ClassLayout& layout);

    std::int32_t ReadObject(std::uint8_t code, std::size_t at, int depth);
    bool ReadClassWithId(Object& o, std::size_t at, int depth);
    bool ReadClassRecord(std::uint8_t code, Object& o, std::size_t at, int depth);
    bool ReadSingleArray(std::uint8_t code, Object& o, int depth);
    bool ReadBinaryArray(Object& o, std::size_t at, int depth);
    void ReadClassValues(Object& o, int depth);
    void ReadArrayBody(Object& o, std::int64_t length, int depth);
    Value ReadPrimitive(PrimitiveType p);
    Value ReadValue(int depth, std::int64_t* nullRun);
    void Register(Object o, std::size_t at) {
        if (in_.Failed()) return;
        std::int32_t id = o.id;
        // Graph::Add returns false both for 0 and for a duplicate, so 0 is caught first to get its
        // own message.
        if (id == 0) return in_.Fail("object id 0 is not allowed", at);
        if (!graph_.Add(std::move(o))) in_.Fail("object id " + std::to_string(id) + " is defined twice", at);
    }
    bool NameLibrary(MemberType& t, std::size_t at, const std::string& owner);
    void Finish();

    ByteSource in_;
    // A reference, so the caller's limits must outlive the reader.
    const ReadLimits& limits_;
    Graph graph_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>>
        metadata_;                                      // by the id of the object that described it
    std::vector<std::shared_ptr<ClassLayout>> layouts_; // to name the libraries of member types at the end
    std::size_t records_ = 0;
    std::size_t slots_ = 0;
};

} // namespace vx::nrbf::detail
