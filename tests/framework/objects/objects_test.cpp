// Classes and objects: member lookups read afresh from the store and the code
// model, the object walk's comparison rules, method calls with THIS and
// MYSUPER, and the failures that end the program with a console text.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/objects/objects.h"
#include "framework/objects/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/collector.h"
#include "platform/runtime/process.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using rt::Value;

Value list(std::initializer_list<Value> items) { return Value::array(items); }

struct ObjectsTest : fw_test::FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    fw::install_objects();
    rt::end_by_exception();
    fw::QV_NEWSERVER(Value("Server1"), Value("Slave"), Value("000"));
    rt::var_set(fw::global::kFlag3, Value(2));  // code creation
  }
  void TearDown() override {
    rt::set_end_hook({});
    FrameworkTest::TearDown();
  }

  // A subshell of the current server holding electrons of the given types,
  // the way the data store's constructors number them.
  void store(const char* atom, const char* shell, const char* subshell,
             std::initializer_list<std::pair<const char*, int>> electrons) {
    Value server = fw::current_server_index();
    Value atom_id = next(fw::srv::kLastAtomId), shell_id = next(fw::srv::kLastShellId);
    Value subshell_id = next(fw::srv::kLastSubshellId);
    fw::table_append(fw::global::kAtoms, list({server, atom_id, Value(atom)}));
    fw::table_append(fw::global::kShells, list({server, atom_id, shell_id, Value(shell)}));
    fw::table_append(fw::global::kSubshells, list({server, atom_id, shell_id, subshell_id, Value(subshell)}));
    for (auto [name, type] : electrons) add_electron(atom_id, shell_id, subshell_id, name, type);
  }
  void add_electron(Value atom_id, Value shell_id, Value subshell_id, const char* name, int type = 1) {
    fw::table_append(fw::global::kElectrons, list({fw::current_server_index(), atom_id, shell_id, subshell_id,
                                                   next(fw::srv::kLastElectronId), Value(type), Value(name),
                                                   Value("stored value, never used")}));
  }
  Value next(int counter) {
    Value id(fw::server_slot(counter).number() + 1);
    fw::set_server_slot(counter, id);
    return id;
  }
  // A branch of methods, each registered with its code text.
  void methods(const char* circuit, const char* branch, std::initializer_list<std::pair<const char*, const char*>> ms) {
    rt::call("QV_NEWCIRCUIT", {Value(circuit)});
    rt::call("QV_NEWBRANCH", {Value(branch)});
    for (auto [name, code] : ms) {
      rt::call("QV_NRESIS", {Value(name)});
      fw::QV_NEWR(Value(code), Value(std::string("Circuits\\") + circuit + "\\" + branch + "\\" + name));
    }
  }
  Value run(const std::string& text) { return expr::evaluate(text); }
  // A method's code text is a call whose "()" the path's argument list
  // replaces: NAME() runs the given expression.
  void code(const std::string& name, const std::string& body) {
    fw_test::define(name, [body](rt::Args&) { return expr::evaluate(body); });
  }

  // A car class with attributes speed, colour, owner and methods.
  void car_class() {
    store("Data", "Cars", "Car", {{"speed", 1}, {"colour", 1}, {"owner", 1}, {"block", 2}});
    code("CAR_START", "PROBE('start', QV_OOP2('THIS.speed'), QV_CASMETHOD())");
    methods("Car", "Methods", {{"start", "CAR_START()"}, {"move", "PROBE()"}, {"draw", "CAR_START()"}});
    run(R"(QV_NCLASS('Car', , 'Data:Cars:Car', 'Car\Methods'))");
  }
};

TEST_F(ObjectsTest, SplittingKeepsEmptyParts) {
  struct Case {
    Value text, separator, parts;
  } cases[] = {
      {Value("a..b"), Value(), list({"a", "", "b"})},
      {Value(""), Value(), list({""})},
      {Value(".a"), Value(), list({"", "a"})},
      {Value("a."), Value(), list({"a", ""})},
      {Value("x:y:z"), Value(":"), list({"x", "y", "z"})},
      {Value("a.b"), Value(":"), list({"a.b"})},
      // not one character: equals no character of the text
      {Value("a::b"), Value("::"), list({"a::b"})},
  };
  for (const Case& c : cases) EXPECT_TRUE(same(fw::QV_HOOP1(c.text, c.separator), c.parts)) << fw_test::show(c.text);
  EXPECT_TRUE(same(run("QV_HOOP1('o.m(1.5)')"), list({"o", "m(1", "5)"})));
}

TEST_F(ObjectsTest, LevelMembersFollowEachLookupsOwnRule) {
  store("Data", "Cars", "Car", {{"speed", 1}, {"block", 2}, {"ref", 3}, {"colour", 1}});
  methods("Car", "Methods", {{"start", "1"}, {"stop", "2"}});
  struct Case {
    const char* location;
    Value names;
  } attributes[] = {
      {"Data:Cars:Car", list({"speed", "colour"})},  // variables only, in table order
      {"  data : cars :car", list({"speed", "colour"})},  // trimmed, folded
      {"Da:Ca:C", list({"speed", "colour"})},   // the stored name begins with the part
      {"Data:Cars:Cart", list({})},             // the part is longer than the name
      {"Nothing:Cars:Car", list({})},
  }, code[] = {
      {"Car\\Methods", list({"start", "stop"})},
      {"car\\meth", list({"start", "stop"})},    // folded, prefix
      {" Car\\Methods", list({})},              // not trimmed
      {"Car\\Other", list({})},
  };
  for (const Case& c : attributes) EXPECT_TRUE(same(fw::QV_HOOP2(Value(c.location)), c.names)) << c.location;
  for (const Case& c : code) EXPECT_TRUE(same(fw::QV_HOOP3(Value(c.location)), c.names)) << c.location;

  // Another server's records are not this server's members.
  fw::QV_NEWSERVER(Value("Server2"), Value("Slave"), Value("000"));
  EXPECT_TRUE(same(fw::QV_HOOP2(Value("Data:Cars:Car")), list({})));
  EXPECT_TRUE(same(fw::QV_HOOP3(Value("Car\\Methods")), list({})));
}

TEST_F(ObjectsTest, AnUnresolvedLocationListsElectronsWithEmptyParentIds) {
  store("Data", "Cars", "Car", {{"speed", 1}});
  add_electron(Value(), Value(), Value(), "loose");
  add_electron(Value(1), Value(), Value(), "under atom 1");
  EXPECT_TRUE(same(fw::QV_HOOP2(Value("None:x:y")), list({"loose"})));
  EXPECT_TRUE(same(fw::QV_HOOP2(Value("Data:None:y")), list({"under atom 1"})));
}

TEST_F(ObjectsTest, CreationNamesCountsAndInitialises) {
  store("Data", "Cars", "Car", {{"speed", 1}});
  code("CAR_CLASSINIT", "PROBE('classinit')");
  code("CAR_INIT", "PROBE('init', QV_CASMETHOD())");
  methods("Car", "Methods", {{"ClassInit", "CAR_CLASSINIT()"}, {"Init", "CAR_INIT()"}});
  run(R"(QV_NCLASS('Car', , 'Data:Cars:Car', 'Car\Methods'))");
  EXPECT_EQ(probe_log(), std::vector<std::string>{"classinit"});
  EXPECT_EQ(size_of(fw::global::kObjects), 1u);
  EXPECT_TRUE(same(record_slot(fw::global::kClasses, 1, fw::klass::kParent), Value("")));

  probe_log().clear();
  EXPECT_TRUE(same(run("QV_NOBJECT('car1', 'Car')"), list({"OBJECT", 2})));
  // An object named like its class in another case runs the class initialiser.
  EXPECT_TRUE(same(run("QV_NOBJECT('car', 'Car')"), list({"OBJECT", 3})));
  // The class object took id 1, so the fourth creation without a name is OBJ_4.
  EXPECT_TRUE(same(fw::QV_NOBJECT(Value(), Value("Car")), list({"OBJECT", 4})));
  EXPECT_EQ(probe_log(), (std::vector<std::string>{"init/T", "classinit", "init/T"}));
  EXPECT_TRUE(same(record_slot(fw::global::kObjects, 4, fw::object::kName), Value("OBJ_4")));
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kInsideMethod), Value(false)));
}

TEST_F(ObjectsTest, TheClassOfANewObjectIsTheFirstWhoseNameBeginsWithTheGivenOne) {
  run("QV_NCLASS('Cart')");
  run("QV_NCLASS('Car')");
  // Both the object and Car's own class object are bound to Cart.
  EXPECT_TRUE(same(record_slot(fw::global::kObjects, 2, fw::object::kClassId), Value(1)));
  EXPECT_TRUE(same(record_slot(fw::global::kObjects, 2, fw::object::kClassName), Value("Car")));
  run("QV_NOBJECT('x', ' Car ')");
  EXPECT_TRUE(same(record_slot(fw::global::kObjects, 3, fw::object::kClassId), Value(1)));
  EXPECT_EQ(ending("QV_NOBJECT('y', 'car')"), std::vector<std::string>{"Error : class not found"});
}

TEST_F(ObjectsTest, TheReferenceIsTheFirstObjectsEvenWhenTheInitialiserMakesMore) {
  code("MAKER_INIT", "QV_NOBJECT(, 'Plain') + QV_NOBJECT(, 'Plain')");
  methods("Maker", "M", {{"Init", "MAKER_INIT()"}});
  run("QV_NCLASS('Plain')");
  run(R"(QV_NCLASS('Maker', , , 'Maker\M'))");
  EXPECT_TRUE(same(run("QV_NOBJECT('m', 'Maker')"), list({"OBJECT", 3})));
  EXPECT_EQ(size_of(fw::global::kObjects), 5u);
}

TEST_F(ObjectsTest, WritesStoreKindAndUpdateByPrefix) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  struct Case {
    const char* path;
    Value value;
    const char* kind;
  } cases[] = {
      {"car1.speed", Value(80), "N"},  {"car1.colour", Value("red"), "C"},
      {"car1.owner", Value(true), "L"}, {"car1.owner", list({1, 2}), "A"},
      {"car1.owner", list({"OBJECTS", 7}), "OBJECT"},
  };
  for (const Case& c : cases) {
    fw::QV_OOP1(Value(c.path), c.value);
    EXPECT_TRUE(same(fw::QV_OOP2(Value(c.path)), c.value)) << c.path;
    Value entries = record_slot(fw::global::kObjects, 2, fw::object::kAttributeList);
    bool seen = false;
    for (const Value& e : entries.items())
      if (fw_test::show(e.items()[0]) == fw_test::show(Value(std::string(c.path).substr(5)))) {
        EXPECT_TRUE(same(e.items()[1], Value(c.kind))) << c.path;
        EXPECT_TRUE(same(e.items()[2], Value(50)));
        seen = true;
      }
    EXPECT_TRUE(seen) << c.path;
  }
  EXPECT_EQ(record_slot(fw::global::kObjects, 2, fw::object::kAttributeList).items().size(), 3u);
}

TEST_F(ObjectsTest, AWriteMayExtendAnAttributeNameAndALaterWriteFindsItByPrefix) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  run("QV_OOP1('car1.colourful', 'yes')");
  run("QV_OOP1('CAR1.COLOUR', 'blue')");  // updates colourful, stored first
  Value entries = record_slot(fw::global::kObjects, 2, fw::object::kAttributeList);
  ASSERT_EQ(entries.items().size(), 1u);
  EXPECT_TRUE(same(entries.items()[0].items()[0], Value("colourful")));
  EXPECT_TRUE(same(entries.items()[0].items()[3], Value("blue")));
  // A read compares whole names: colourful is no attribute, and colour has
  // no entry of its own; both are then looked up as methods.
  EXPECT_EQ(ending("QV_OOP2('car1.colourful')"), std::vector<std::string>{"Error : Method colourful Not Found"});
  EXPECT_EQ(ending("QV_OOP2('car1.colour')"), std::vector<std::string>{"Error : Method colour Not Found"});
  EXPECT_EQ(ending("QV_OOP1('car1.wheels', 4)"), std::vector<std::string>{"Error : Attribute wheels Not Found"});
}

TEST_F(ObjectsTest, ReadsFollowReferencesAndPassOverPartsThatNameNothing) {
  car_class();
  store("Folk", "People", "Person", {{"name", 1}});
  run("QV_NCLASS('Person', , 'Folk:People:Person')");
  run("QV_NOBJECT('car1', 'Car')");
  Value anna = run("QV_NOBJECT(, 'Person')");
  run("QV_OOP1('OBJ_4.name', 'Anna')");
  fw::QV_OOP1(Value("car1.owner"), anna);
  run("QV_OOP1('car1.speed', 50)");
  EXPECT_TRUE(same(run("QV_OOP2('car1.owner.name')"), Value("Anna")));
  EXPECT_TRUE(same(run("QV_OOP2('car1.junk.speed')"), Value(50)));
  // A reference to an object with a name of its own cannot be followed.
  Value named = run("QV_NOBJECT('bob', 'Person')");
  fw::QV_OOP1(Value("car1.owner"), named);
  EXPECT_EQ(ending("QV_OOP2('car1.owner.name')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
}

TEST_F(ObjectsTest, AnAttributeNeverWrittenIsLookedUpAsAMethod) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  EXPECT_EQ(ending("QV_OOP2('car1.colour')"), std::vector<std::string>{"Error : Method colour Not Found"});
  EXPECT_EQ(ending("QV_OOP2('car1.Start2()')"), std::vector<std::string>{"Error : Method Start2() Not Found"});
  // Points inside an argument list split the path too.
  EXPECT_EQ(ending("QV_OOP2('car1.start(1.5)')"), std::vector<std::string>{"Error : Method 5) Not Found"});
  // Missing initialisers are no failure.
  for (const char* path : {"car1.INITIALIZE()", "car1.ClassInitAll()", "car1.init"})
    EXPECT_TRUE(same(fw::QV_OOP2(Value(path)), Value())) << path;
}

TEST_F(ObjectsTest, MethodsRunWithThisAndTheInsideMethodFlag) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  run("QV_OOP1('car1.speed', 30)");
  EXPECT_TRUE(same(run("QV_OOP2('car1.start()')"), Value("start/30/T")));
  EXPECT_TRUE(same(fw::QV_CASMETHOD(), Value(false)));
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kCurrentObject), Value("car1")));
  // Outside a method, THIS names the object of the last call.
  EXPECT_TRUE(same(run("QV_OOP2('THIS.speed')"), Value(30)));
  // The argument list replaces the code text's "()".
  EXPECT_TRUE(same(run("QV_OOP2('car1.move(7, \"x\")')"), Value("7/x")));
  // Writing THISCAR.x writes to the current object; reading THISCAR looks for THISCAR.
  run("QV_OOP1('THISCAR.speed', 99)");
  EXPECT_TRUE(same(run("QV_OOP2('car1.speed')"), Value(99)));
  EXPECT_EQ(ending("QV_OOP2('THISCAR.speed')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
}

TEST_F(ObjectsTest, ThisBeforeAnyMethodLooksForAnEmptyName) {
  run("QV_NCLASS('Plain')");
  EXPECT_EQ(ending("QV_OOP2('THIS.x')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
}

TEST_F(ObjectsTest, MySuperCallsTheParentsMethod) {
  store("Data", "Shapes", "Shape", {{"size", 1}});
  code("SHAPE_DRAW", "PROBE('shape draw', QV_OOP2('THIS.size'))");
  code("SQUARE_DRAW", "PROBE('square draw') + QV_OOP2('MYSUPER.draw()')");
  methods("Shape", "M", {{"draw", "SHAPE_DRAW()"}});
  methods("Square", "M", {{"draw", "SQUARE_DRAW()"}});
  run(R"(QV_NCLASS('Shape', '', 'Data:Shapes:Shape', 'Shape\M'))");
  run(R"(QV_NCLASS('Square', 'shape ', '', 'Square\M'))");
  run("QV_NOBJECT('sq', 'Square')");
  run("QV_OOP1('sq.size', 4)");
  EXPECT_TRUE(same(run("QV_OOP2('sq.draw()')"), Value("square drawshape draw/4")));
  // With one draw on the chain MYSUPER finds no second one.
  run("QV_NOBJECT('sh', 'Shape')");
  run("QV_OOP1('sh.size', 4)");
  EXPECT_TRUE(same(run("QV_OOP2('sh.draw()')"), Value("shape draw/4")));
  EXPECT_EQ(ending("QV_OOP2('MYSUPER.draw()')"), std::vector<std::string>{"Error : Method draw() Not Found"});
}

TEST_F(ObjectsTest, ANestedCallGivesTheCallersObjectBack) {
  store("Data", "D", "A", {{"other", 1}, {"n", 1}});
  code("A_OUTER", "QV_OOP2('b.inner()') + QV_OOP2('THIS.n') + LEN(PROBE(QV_CASMETHOD()))");
  code("A_INNER", "QV_OOP2('THIS.n')");
  methods("A", "M", {{"outer", "A_OUTER()"}, {"inner", "A_INNER()"}});
  run(R"(QV_NCLASS('A', , 'Data:D:A', 'A\M'))");
  run("QV_NOBJECT('a', 'A')");
  run("QV_NOBJECT('b', 'A')");
  run("QV_OOP1('a.n', 100)");
  run("QV_OOP1('b.n', 20)");
  EXPECT_TRUE(same(run("QV_OOP2('a.outer()')"), Value(121)));
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kCurrentObject), Value("a")));
  EXPECT_TRUE(same(fw::QV_CASMETHOD(), Value(false)));
}

TEST_F(ObjectsTest, MembersAddedLaterAreMembersFromThenOn) {
  store("Data", "Cars", "Car", {{"speed", 1}});
  run(R"(QV_NCLASS('Car', , 'Data:Cars:Car', 'Car\Methods'))");
  run("QV_NOBJECT('car1', 'Car')");
  EXPECT_EQ(ending("QV_OOP1('car1.gear', 1)"), std::vector<std::string>{"Error : Attribute gear Not Found"});
  add_electron(Value(1), Value(1), Value(1), "gear");
  run("QV_OOP1('car1.gear', 3)");
  EXPECT_TRUE(same(run("QV_OOP2('car1.gear')"), Value(3)));
  code("CAR_HONK", "'honk'");
  methods("Car", "Methods", {{"honk", "CAR_HONK()"}});
  EXPECT_TRUE(same(run("QV_OOP2('car1.honk()')"), Value("honk")));
}

TEST_F(ObjectsTest, ParentChainsEndOrFail) {
  store("Data", "D", "Base", {{"a", 1}});
  store("Data", "D", "Mid", {{"b", 1}});
  run("QV_NCLASS('Base', '', 'Data:D:Base')");
  run("QV_NCLASS('Mid', 'BASE', 'Data:D:Mid')");
  run("QV_NCLASS('Leaf', 'Mid')");
  run("QV_NOBJECT('leaf', 'Leaf')");
  run("QV_OOP1('leaf.a', 1)");  // an attribute of the grandparent
  EXPECT_TRUE(same(run("QV_OOP2('leaf.a')"), Value(1)));

  // A parent that does not exist ends the program when the class object is made.
  EXPECT_EQ(ending("QV_NCLASS('Orphan', 'Ghost ')"),
            (std::vector<std::string>{" Error Mother Class not found ! ", " Mother Class Name :- Ghost "}));
  // A chain that comes back to itself is reported the same way, not walked for ever.
  EXPECT_EQ(ending("QV_NCLASS('Self', 'Self')"),
            (std::vector<std::string>{" Error Mother Class not found ! ", " Mother Class Name :- Self"}));
}

TEST_F(ObjectsTest, WithObjectPrefixesPathsThatBeginWithAPoint) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  run("QV_OOP1('car1.speed', 12)");
  run("QV_WITHOBJ(' car')");  // trimmed, case kept: car1, not the class object Car
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kWithObjectName), Value(" car")));
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kWithObjectId), Value(2)));
  run("QV_WITHOBJ('car1')");
  EXPECT_TRUE(same(run("QV_OOP2('.speed')"), Value(12)));
  run("QV_OOP1('.speed', 13)");
  EXPECT_TRUE(same(run("QV_OOP2('car1.speed')"), Value(13)));
  run("QV_WITHOBJ('nobody')");
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kWithObjectId), Value(0)));
  run("QV_EWITHOBJECT()");
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kWithObjectName), Value("")));
  EXPECT_EQ(ending("QV_OOP2('.speed')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
}

TEST_F(ObjectsTest, DeletionRemovesOnlyTheFirstMatchingRecord) {
  run("QV_NCLASS('Cart')");
  run("QV_NCLASS('Car')");
  run("QV_NOBJECT('c1', 'Car')");
  run("QV_DELCLASS('car')");  // case kept: nothing matches
  EXPECT_EQ(size_of(fw::global::kClasses), 2u);
  run("QV_DELCLASS('Car')");
  EXPECT_EQ(size_of(fw::global::kClasses), 1u);
  EXPECT_TRUE(same(record_slot(fw::global::kClasses, 1, fw::klass::kName), Value("Car")));
  EXPECT_EQ(size_of(fw::global::kObjects), 3u);  // class objects and objects stay
  run("QV_DELOBJECT('')");                       // the empty name matches the first
  EXPECT_EQ(size_of(fw::global::kObjects), 2u);
  EXPECT_TRUE(same(record_slot(fw::global::kObjects, 1, fw::object::kName), Value("Car")));
  // c1's class (Cart) is gone: its path can no longer be walked.
  EXPECT_EQ(ending("QV_OOP2('c1.x')"), std::vector<std::string>{"Error : class not found"});
}

TEST_F(ObjectsTest, LookupsKeepToTheCurrentServer) {
  car_class();
  run("QV_NOBJECT('car1', 'Car')");
  fw::QV_NEWSERVER(Value("Server2"), Value("Slave"), Value("000"));
  EXPECT_EQ(ending("QV_OOP2('car1.speed')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
  EXPECT_EQ(ending("QV_NOBJECT('car2', 'Car')"), std::vector<std::string>{"Error : class not found"});
}

TEST_F(ObjectsTest, APathWithoutAPointNamesNoMember) {
  car_class();
  EXPECT_EQ(ending("QV_OOP2('Car')"), std::vector<std::string>{"Error : Method Car Not Found"});
  EXPECT_EQ(ending("QV_OOP1('Car', 1)"), std::vector<std::string>{"Error : Attribute Car Not Found"});
  EXPECT_EQ(ending("QV_HOOP2('a:b')"), std::vector<std::string>{"Error : Location a:b Not Found"});
}

TEST_F(ObjectsTest, ObjectsThatHoldEachOtherAreFreedOnceDeletedAndKeptUntilThen) {
  car_class();
  // Two objects whose owners are each other's records (and car1 its own).
  auto make_pair = [&] {
    run("QV_NOBJECT('car1', 'Car')");
    run("QV_NOBJECT('car2', 'Car')");
    rt::ArrayRef objects = fw::table_of(fw::global::kObjects);
    Value car1 = objects->at(objects->size() - 2), car2 = objects->back();
    fw::QV_OOP1(Value("car1.owner"), Value::array({car2, car1}));
    fw::QV_OOP1(Value("car2.owner"), car1);
  };
  auto delete_pair = [&] {
    run("QV_DELOBJECT('car1')");
    run("QV_DELOBJECT('car2')");
  };
  make_pair();
  delete_pair();
  rt::collect_cycles();
  const size_t before = rt::live_containers();

  make_pair();
  rt::collect_cycles();
  EXPECT_TRUE(same(fw::slot(fw::QV_OOP2(Value("car2.owner")), fw::object::kName), Value("car1")));
  EXPECT_TRUE(same(fw::slot(fw::slot(fw::QV_OOP2(Value("car1.owner")), 1), fw::object::kName), Value("car2")));
  delete_pair();
  for (int i = 0; i < 20; ++i) {
    make_pair();
    delete_pair();
  }
  rt::collect_cycles();
  EXPECT_EQ(rt::live_containers(), before);
}

}  // namespace
