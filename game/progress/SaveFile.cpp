/*
 * Turns the four lists of a save into the bytes of one binary object graph. Encode builds the
 * layouts, then AddList puts each list's elements, its backing array and the list itself into a
 * shared Graph. The root goes in last, pointing to the four lists by id, and WriteGraph produces
 * the bytes. Values are matched to layout members by position alone, so the two must be changed
 * together.
 */
#include "game/progress/SaveFile.h"

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace vx {
namespace {

using namespace nrbf;

// The element name sits in double brackets because it carries commas of its own, from the library
// part.
std::string ListName(const std::string& element) {
    return "System.Collections.Generic.List`1[[" + element + "]]";
}

// Names and types run in parallel: entry i of one describes entry i of the other.
std::shared_ptr<ClassLayout> Record(std::string name, std::vector<std::string> members,
                                    std::vector<MemberType> types) {
    auto l = std::make_shared<ClassLayout>();
    l->name = std::move(name);
    l->libraryName = SaveFile::LIBRARY;
    l->memberNames = std::move(members);
    l->memberTypes = std::move(types);
    return l;
}

// A list is a system class, so no library name is set; the element's library is part of the list's
// name instead.
std::shared_ptr<ClassLayout> List(const std::string& elementName, MemberType itemsType) {
    auto l = std::make_shared<ClassLayout>();
    l->name = ListName(elementName);
    l->systemClass = true;
    l->memberNames = {"_items", "_size", "_version"};
    l->memberTypes = {std::move(itemsType), MemberType::Primitive(PrimitiveType::INT32),
                      MemberType::Primitive(PrimitiveType::INT32)};
    return l;
}

// Adds a list object whose array has the list's capacity, null past the count.
template <class T, class Make>
Value AddList(Graph& g, const std::shared_ptr<ClassLayout>& layout, MemberType elementType,
              const std::vector<T>& items, Make make) {
    // The list's id is taken before its elements are made, but the list object can only be added
    // at the end, once the array's id is known.
    std::int32_t listId = g.NextId();
    // Five items give eight slots: five filled and three null, with _size 5 telling a reader where
    // to stop.
    std::vector<Value> slots(static_cast<std::size_t>(SaveFile::ListCapacity(items.size())), Value::Null());
    for (std::size_t i = 0; i < items.size(); ++i)
        slots[i] = make(items[i]);
    std::int32_t array = g.AddArray(std::move(elementType), std::move(slots));
    auto size = static_cast<std::int32_t>(items.size());
    // The last two values are _size and _version; both get the item count.
    Object list{Object::Kind::CLASS,
                listId,
                0,
                layout,
                {},
                {Value::Reference(array), Value::Int32(size), Value::Int32(size)},
                {}};
    g.Add(std::move(list));
    return Value::Reference(listId);
}

} // namespace

// Doubles from 4 until the size fits: 4 stays 4, 5 gives 8 and 9 gives 16. Zero is handled apart,
// since the loop would start it at 4.
std::int32_t SaveFile::ListCapacity(std::size_t size) {
    if (size == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < size)
        capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

std::vector<std::uint8_t> SaveFile::Encode(const std::vector<LevelSave>& levels,
                                           const std::vector<AnswerSave>& answers,
                                           const std::vector<OptionSave>& options,
                                           const std::vector<std::string>& flags) {
    const std::string qualified = std::string(", ") + LIBRARY;
    const MemberType STRING = MemberType::String(), BOOL = MemberType::Primitive(PrimitiveType::BOOLEAN);
    // Each layout is made once and shared by all records of its class. The decoder looks members
    // up by these names, so renaming one makes existing saves unreadable.
    auto level = Record("LevelSave", {"name", "complete"}, {STRING, BOOL});
    auto answer = Record("AnswerSave", {"question", "character", "trustMet"}, {STRING, STRING, BOOL});
    auto option = Record("OptionSave", {"name", "boolValue", "floatValue"},
                         {STRING, BOOL, MemberType::Primitive(PrimitiveType::SINGLE)});
    auto levelList = List("LevelSave" + qualified, MemberType::Class("LevelSave[]", LIBRARY));
    auto answerList = List("AnswerSave" + qualified, MemberType::Class("AnswerSave[]", LIBRARY));
    auto optionList = List("OptionSave" + qualified, MemberType::Class("OptionSave[]", LIBRARY));
    // Strings come from the system library, so this element name is qualified with that library
    // and not with LIBRARY.
    auto flagList =
        List("System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089",
             MemberType::StringArray());
    auto root = Record("SaveObject", {"levels", "answers", "options", "flags"},
                       {MemberType::SystemClass(levelList->name), MemberType::SystemClass(answerList->name),
                        MemberType::SystemClass(optionList->name), MemberType::SystemClass(flagList->name)});

    Graph g;
    // The root takes the first id, though its object is added only after the lists it points to.
    g.rootId = g.NextId();
    std::vector<Value> lists;
    // The lists must be pushed in the order of the root's members: levels, answers, options,
    // flags. A swap would put a list under the wrong name.
    lists.push_back(
        AddList(g, levelList, MemberType::Class("LevelSave", LIBRARY), levels, [&](const LevelSave& l) {
            return Value::Reference(
                g.AddClass(level, {Value::Reference(g.AddString(l.name)), Value::Bool(l.Complete())}));
        }));
    lists.push_back(
        AddList(g, answerList, MemberType::Class("AnswerSave", LIBRARY), answers, [&](const AnswerSave& a) {
            return Value::Reference(
                g.AddClass(answer, {Value::Reference(g.AddString(a.question)),
                                    Value::Reference(g.AddString(a.character)), Value::Bool(a.trustMet)}));
        }));
    lists.push_back(
        AddList(g, optionList, MemberType::Class("OptionSave", LIBRARY), options, [&](const OptionSave& o) {
            return Value::Reference(
                g.AddClass(option, {Value::Reference(g.AddString(o.name)), Value::Bool(o.boolValue),
                                    Value::Single(o.floatValue)}));
        }));
    lists.push_back(AddList(g, flagList, MemberType::String(), flags,
                            [&](const std::string& f) { return Value::Reference(g.AddString(f)); }));
    Object saveObject{Object::Kind::CLASS, g.rootId, 0, root, {}, std::move(lists), {}};
    g.Add(std::move(saveObject));
    return WriteGraph(g);
}

} // namespace vx
