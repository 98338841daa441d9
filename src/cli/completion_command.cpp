// quorvane completion SHELL: the completion script of bash, zsh or fish, written from the command
// line's own definition, so every command and option the program has is completed and none it
// lacks. The build writes the three scripts with it and the install puts them where each shell
// looks for them.
#include "cli/commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qv {

namespace {

// Turns the program's live CLI11 command tree into a completion script on standard output. ShapeOf
// copies the tree into plain structs, asking OptionsOf and ChoicesOf what each option and operand
// takes, and then one of BashScript, ZshScript or FishScript prints them. The three writers see
// only those structs, so a rule about what counts as an option, a file or a fixed choice belongs
// in the copying step and then reaches every shell. The tree is read when the command runs, not
// when it is registered, so commands registered later are included too.
constexpr const char* kExamples =
    "Examples:\n"
    "  source <(quorvane completion bash)            in ~/.bashrc\n"
    "  quorvane completion zsh > ~/.zfunc/_quorvane  with fpath+=~/.zfunc before compinit\n"
    "  quorvane completion fish > ~/.config/fish/completions/quorvane.fish\n"
    "Installed packages put the scripts where the shells find them without this.\n";

// What the completion of one option needs to know.
struct OptionShape {
    // Dashes are kept, long names before short ones; FishLines cuts them off again.
    std::vector<std::string> names; // "--json", "-q"
    std::string description;
    bool takesValue = false; // the next word is its value
    // Set only together with takesValue. The zsh and fish writers test it before the choices.
    bool valueIsFile = false;
    std::vector<std::string> choices; // the values it takes, when they are a fixed few
};

// With neither operand field set, the command is completed with options alone; ShapeOf never sets
// both.
struct CommandShape {
    std::string name;
    std::string description;
    std::vector<OptionShape> options;
    bool takesFiles = false;          // its operands are files
    std::vector<std::string> choices; // or one of these words
};

struct LineShape {
    std::vector<OptionShape> options; // of quorvane alone
    std::vector<CommandShape> commands;
};

// The search is for upper-case FILE anywhere in the type name; an option with the long name
// "working" counts as a file whatever its type.
bool NamesAFile(const CLI::Option& o) {
    const std::string type = o.get_type_name();
    return type.find("FILE") != std::string::npos || o.check_lname("working");
}

// A type name of lower-case words joined by "|" ("dmy|mdy") lists the values an option takes.
std::vector<std::string> ChoicesOf(const CLI::Option& o) {
    const std::string type = o.get_type_name();
    // Without a bar, a plain lower-case type name would come back as a list of one value.
    if (type.find('|') == std::string::npos) return {};
    // Starts with one empty word so that back() is valid at the first character.
    std::vector<std::string> words{""};
    for (char c : type) {
        if (c == '|') {
            words.emplace_back();
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            words.back() += c;
        } else {
            // One character outside the set rejects the whole type, so a placeholder in capitals
            // is not offered as a value.
            return {};
        }
    }
    // A bar at either end or two together, as in "dmy|", leaves an empty word, and the type is
    // then no list of values.
    if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.empty(); })) return {};
    return words;
}

std::vector<OptionShape> OptionsOf(const CLI::App& app) {
    std::vector<OptionShape> out;
    for (const CLI::Option* o : app.get_options()) {
        if (o->get_positional() || o->get_group().empty()) continue; // operands, hidden options
        OptionShape shape;
        for (const std::string& n : o->get_lnames()) shape.names.push_back("--" + n);
        for (const std::string& n : o->get_snames()) shape.names.push_back("-" + n);
        if (shape.names.empty()) continue;
        shape.description = o->get_description();
        // An option whose value may be left out (--optimise[=SECONDS]) takes it only after "=".
        shape.takesValue = o->get_type_size_max() > 0 && o->get_expected_min() > 0;
        // Both this and the choices depend on takesValue, so a flag never makes a shell wait for a
        // value.
        shape.valueIsFile = shape.takesValue && NamesAFile(*o);
        if (shape.takesValue) shape.choices = ChoicesOf(*o);
        out.push_back(std::move(shape));
    }
    return out;
}

LineShape ShapeOf(const CLI::App& root) {
    LineShape line;
    line.options = OptionsOf(root);
    // The filter makes CLI11 return the registered subcommands; called without one, it returns
    // only those found in the parse.
    for (const CLI::App* sub : root.get_subcommands([](const CLI::App*) { return true; })) {
        CommandShape command{sub->get_name(), sub->get_description(), OptionsOf(*sub), false, {}};
        // Each operand overwrites the one before, so the last decides. An operand without a fixed
        // list is taken to be a file; for "bash|zsh|fish" the choices are filled and takesFiles
        // stays false.
        for (const CLI::Option* o : sub->get_options()) {
            if (!o->get_positional()) continue;
            command.choices = ChoicesOf(*o);
            command.takesFiles = command.choices.empty();
        }
        // An alias (analyse beside analyze) completes as the command it names.
        for (const std::string& alias : sub->get_aliases()) {
            // Copied before the move below empties the original.
            CommandShape same = command;
            same.name = alias;
            line.commands.push_back(std::move(same));
        }
        line.commands.push_back(std::move(command));
    }
    return line;
}

// The first line of a description, cut at a readable length, without the characters each
// shell's quoting would trip on.
std::string Summary(std::string text, std::size_t most = 70) {
    text = text.substr(0, text.find('\n'));
    // The limit counts bytes and includes the dots: 80 bytes become 67 and "...", 70 in all.
    if (text.size() > most) text = text.substr(0, most - 3) + "...";
    // Replaced one for one, so the length holds: "[default: A]" becomes "(default; A)". Quotes,
    // backslash, backtick and dollar turn into blanks. The scripts set these texts in single
    // quotes, and zsh also uses brackets and colons as separators.
    for (char& c : text)
        if (c == '\'' || c == '"' || c == '[' || c == ']' || c == ':' || c == '\\' || c == '`' || c == '$')
            c = c == '[' ? '(' : c == ']' ? ')' : c == ':' ? ';' : ' ';
    return text;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

// The option names of `options` whose shape matches `pick`.
template <typename Pick> std::string NamesWhere(const std::vector<OptionShape>& options, Pick pick) {
    std::vector<std::string> names;
    for (const OptionShape& o : options)
        if (pick(o)) names.insert(names.end(), o.names.begin(), o.names.end());
    return Joined(names);
}

// Writes one branch of the script's case statement, setting the four variables that the tail of
// BashScript tests. An option with fixed choices also stands in `valued`, which the tail answers
// with nothing, so its own line here must offer the choices and return first.
void BashCase(std::string& s, const std::string& label, const std::vector<OptionShape>& options, bool files,
              const std::vector<std::string>& words) {
    s += "    " + label + ")\n";
    s += "        options='" + NamesWhere(options, [](const OptionShape&) { return true; }) + "'\n";
    s += "        valued='" +
         NamesWhere(options, [](const OptionShape& o) { return o.takesValue && !o.valueIsFile; }) + "'\n";
    s += "        filed='" + NamesWhere(options, [](const OptionShape& o) { return o.valueIsFile; }) + "'\n";
    // The bare word files tells the tail to complete file names; otherwise the variable holds the
    // words themselves, or nothing.
    s += std::string("        operands=") + (files ? "files" : "'" + Joined(words) + "'") + "\n";
    for (const OptionShape& o : options)
        if (!o.choices.empty())
            for (const std::string& n : o.names)
                s += "        [[ $prev == " + n + " ]] && { COMPREPLY=($(compgen -W '" + Joined(o.choices) +
                     "' -- \"$cur\")); return; }\n";
    s += "        ;;\n";
}

// The script takes as the command the first word before the cursor that is in the list; the blanks
// put around both sides make it match whole words only.
std::string BashScript(const LineShape& line) {
    std::vector<std::string> names;
    for (const CommandShape& c : line.commands) names.push_back(c.name);
    std::string s = "# bash completion for quorvane, written by 'quorvane completion bash'\n"
                    "_quorvane() {\n"
                    "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                    "    local commands='" +
                    Joined(names) +
                    "'\n"
                    "    local command='' i\n"
                    "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                    "        case \" $commands \" in *\" ${COMP_WORDS[i]} \"*) command=${COMP_WORDS[i]}; "
                    "break ;; esac\n"
                    "    done\n"
                    "    local options valued filed operands\n"
                    "    case $command in\n";
    for (const CommandShape& c : line.commands) BashCase(s, c.name, c.options, c.takesFiles, c.choices);
    // The shell takes the first pattern that fits, so "*" must come last. It serves a line with no
    // command yet, for which the tail returns before it looks at the operands.
    BashCase(s, "*", line.options, false, {});
    // The order of these tests matters: a value awaited by the previous word comes before options,
    // and options before command names and operands.
    s += "    esac\n"
         "    if [[ -n $prev && \" $filed \" == *\" $prev \"* ]]; then\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\")); return\n"
         "    fi\n"
         "    if [[ -n $prev && \" $valued \" == *\" $prev \"* ]]; then\n"
         "        COMPREPLY=(); return\n"
         "    fi\n"
         "    if [[ $cur == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\")); return\n"
         "    fi\n"
         "    if [[ -z $command ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\")); return\n"
         "    fi\n"
         "    if [[ $operands == files ]]; then\n"
         "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "    else\n"
         "        COMPREPLY=($(compgen -W \"$operands\" -- \"$cur\"))\n"
         "    fi\n"
         "}\n"
         "complete -o filenames -o bashdefault -F _quorvane quorvane\n";
    return s;
}

// Writes one _arguments spec for each name, each on a continued line, so an empty list adds
// nothing to the call. A long option --x taking dmy or mdy gives '--x=[help]:value:(dmy mdy)'; the
// "=" lets zsh accept the value after an equals sign or as the next word.
std::string ZshSpecs(const std::vector<OptionShape>& options) {
    std::string s;
    for (const OptionShape& o : options) {
        const std::string help = "[" + Summary(o.description) + "]";
        const std::string value = o.valueIsFile        ? ":file:_files"
                                  : !o.choices.empty() ? ":value:(" + Joined(o.choices) + ")"
                                  : o.takesValue       ? ":value: "
                                                       : "";
        for (const std::string& n : o.names)
            s += " \\\n      '" + n + (o.takesValue && n.starts_with("--") ? "=" : "") + help + value + "'";
    }
    return s;
}

std::string ZshScript(const LineShape& line) {
    std::string s = "#compdef quorvane\n"
                    "# zsh completion for quorvane, written by 'quorvane completion zsh'\n"
                    "_quorvane() {\n"
                    "  local -a commands\n"
                    "  commands=(\n";
    // _describe splits at the colon; Summary has already turned those of the description into
    // semicolons.
    for (const CommandShape& c : line.commands) s += "    '" + c.name + ":" + Summary(c.description) + "'\n";
    // _arguments -C changes curcontext and sets state, hence the locals. The double colon in '*::
    // :->operands' narrows words to the remaining arguments, so $words[1] is the command name.
    s += "  )\n"
         "  local curcontext=$curcontext state line\n"
         "  _arguments -C" +
         ZshSpecs(line.options) +
         " \\\n      '1: :->command' '*:: :->operands'\n"
         "  case $state in\n"
         "  command) _describe -t commands 'quorvane command' commands ;;\n"
         "  operands)\n"
         "    case $words[1] in\n";
    // Files are offered for every operand, a fixed choice for the first one only.
    for (const CommandShape& c : line.commands)
        s += "    " + c.name + ") _arguments" + ZshSpecs(c.options) +
             (c.takesFiles         ? " \\\n      '*:file:_files'"
              : !c.choices.empty() ? " \\\n      '1:value:(" + Joined(c.choices) + ")'"
                                   : "") +
             " ;;\n";
    s += "    esac ;;\n"
         "  esac\n"
         "}\n"
         "_quorvane \"$@\"\n";
    return s;
}

// `condition` is put between single quotes, so it must hold none itself. The script's opening -f
// turns file names off; -r -F asks for a value and turns them on again for this option, while -x
// asks for a value without files.
void FishLines(std::string& s, const std::string& condition, const std::vector<OptionShape>& options) {
    for (const OptionShape& o : options) {
        s += "complete -c quorvane -n '" + condition + "'";
        for (const std::string& n : o.names)
            s += n.starts_with("--") ? " -l " + n.substr(2) : " -s " + n.substr(1);
        if (o.valueIsFile)
            s += " -r -F";
        else if (!o.choices.empty())
            s += " -x -a '" + Joined(o.choices) + "'";
        else if (o.takesValue)
            s += " -x";
        s += " -d '" + Summary(o.description) + "'\n";
    }
}

std::string FishScript(const LineShape& line) {
    std::string s = "# fish completion for quorvane, written by 'quorvane completion fish'\n"
                    "complete -c quorvane -f\n";
    FishLines(s, "__fish_use_subcommand", line.options);
    for (const CommandShape& c : line.commands)
        s += "complete -c quorvane -n __fish_use_subcommand -a " + c.name + " -d '" + Summary(c.description) +
             "'\n";
    for (const CommandShape& c : line.commands) {
        const std::string condition = "__fish_seen_subcommand_from " + c.name;
        FishLines(s, condition, c.options);
        // Lifts the general -f again for the operands of this command.
        if (c.takesFiles) s += "complete -c quorvane -n '" + condition + "' -F\n";
        if (!c.choices.empty())
            s += "complete -c quorvane -n '" + condition + "' -a '" + Joined(c.choices) + "'\n";
    }
    return s;
}

} // namespace

void RegisterCompletionCommand(CommandLine& line) {
    // The parser writes into this string after this function has returned; the copy of the pointer
    // held by the action keeps it alive.
    auto shell = std::make_shared<std::string>();
    CLI::App* cmd =
        line.AddCommand("completion", "Print the completion script of bash, zsh or fish", [&line, shell]() {
            const LineShape shape = ShapeOf(line.Root());
            // The last case needs no test, since the check on SHELL lets only the three names
            // through.
            const std::string script = *shell == "bash"  ? BashScript(shape)
                                       : *shell == "zsh" ? ZshScript(shape)
                                                         : FishScript(shape);
            line.io.out << script;
            // Flushed before the stream is tested, because a failed write may show only when the
            // buffer is emptied.
            line.io.out.flush();
            if (line.io.out) return exitcode::Done;
            line.Complain("completion", "cannot write the standard output");
            return exitcode::BadData;
        });
    // This type name is both the help text and the list ChoicesOf reads. CLI11 appends a check's
    // description to the type name after a colon, which ChoicesOf would refuse, so the description
    // is blanked to keep the three shells completable.
    cmd->add_option("SHELL", *shell, "bash, zsh or fish")
        ->required()
        ->type_name("bash|zsh|fish")
        ->check(CLI::IsMember({"bash", "zsh", "fish"}).description(""));
    cmd->footer(kExamples);
}

} // namespace qv
