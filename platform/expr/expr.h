#pragma once
// The expression language: compile a text once, evaluate it many times.
//
// Failures are raised as error objects (rt::raise): a text that does not
// compile raises the syntax error (code 16) naming the text, and compile()
// then returns null.
#include <string>
#include <string_view>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace expr {

// Compiles an expression ("WIN32EVENTS()", "a + 1", "{|e| DEFERROR(e)}")
// into a block that evaluates it; a code-block literal compiles to a block
// that yields that code block. Null after a syntax error.
rt::BlockRef compile(std::string_view text);

// Compiles a code-block literal text "{|p1, p2| e1, e2}" into the block
// itself (evaluating it runs the body with the arguments). Null after a
// syntax error, or when the text is not a block literal.
rt::BlockRef compile_block(std::string_view text);

// Compiles and evaluates the text (a text met before is not parsed again).
rt::Value evaluate(std::string_view text);

// What evaluate() keeps compiled: the texts, their size in bytes (see the
// bound in expr.cpp), and how often a text was found there or compiled.
struct CompiledTextFigures {
  size_t texts = 0;
  size_t bytes = 0;
  size_t hits = 0;
  size_t misses = 0;
};
CompiledTextFigures compiled_text_figures();

// A literal that the parser reads back as exactly this text, whatever it
// holds (quotes of both kinds, brackets, operators, braces, names).
std::string literal(std::string_view text);

// Registers the run-time library's procedures that expressions call by name.
void register_library();

}  // namespace expr
