/*
 * Parses the line-based sheet text into a Sheet that fills up as lines are read. ParseLines splits
 * each line into words and hands them to the code for its keyword; an include runs ParseLines
 * again on the same Parser, so bones, ramps, parts and the rest pose carry across files. Names
 * must be defined above their use, and the sheet line must come before parts and poses, which need
 * its frame count. The first error ends the parse: Fail stores file, line and reason, and its
 * false travels back up to ParseSheet.
 */
#include "SheetSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sprites {
namespace {

constexpr int MaxFrameSide = 1024;  // no catalogue frame comes close
constexpr int MaxSheetSide = 4096;  // keeps a mistyped grid from asking for gigabytes
constexpr int MaxIncludeDepth = 8;  // an include cycle is refused, not followed

// Parsing state shared across included files.
struct Parser {
    Sheet* Out = nullptr;
    // Includes at every depth are looked up here, not beside the file that names them.
    std::string IncludeDir;
    std::string File;
    int Line = 0;
    std::string Error;
    int Depth = 0;
    // Rest and Relative get one entry whenever a bone is added, so a bone's index works in all
    // three lists.
    std::vector<float> Rest;  // angles of the rest pose, NaN where unset
    float RestX = NAN, RestY = NAN;
    std::vector<bool> Relative;  // per bone: pose angle is relative to the parent
    std::vector<Pose> Raw;       // poses as written, before relative angles are resolved

    // Returns false so that a handler can report and leave in one statement.
    bool Fail(const std::string& why) {
        Error = File + ":" + std::to_string(Line) + ": " + why;
        return false;
    }
};

// Words of a line up to its comment. A comment is a line starting with '#'
// or a lone '#' word; "#rrggbb" elsewhere is a colour, and a mistyped colour
// is reported as such rather than silently read as a comment.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w && w != "#" && !(words.empty() && w[0] == '#')) words.push_back(w);
    return words;
}

// The whole word must be a number: "12px" fails at the ptr test, though *v already holds 12 by
// then. from_chars also reads "nan" and "inf"; these are refused, because NaN marks an unset
// angle.
bool ToFloat(const std::string& s, float* v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, *v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(*v);
}

bool ToInt(const std::string& s, int* v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, *v);
    return r.ec == std::errc() && r.ptr == end;
}

// "#rrggbb"; pure black is refused because the game keys it out.
bool ToColour(const std::string& s, Rgb* c, std::string* why) {
    unsigned v = 0;
    // Six hex digits cannot overflow v. "#0c0a14" gives 0x0c0a14; shifting by 16 and 8 and keeping
    // the low byte yields 12, 10 and 20.
    if (s.size() != 7 || s[0] != '#' || std::from_chars(s.data() + 1, s.data() + 7, v, 16).ptr != s.data() + 7) {
        *why = "colour '" + s + "' is not #rrggbb";
        return false;
    }
    *c = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    if (*c == Rgb{}) {
        *why = "colour #000000 is the transparent key and cannot be painted";
        return false;
    }
    return true;
}

int FindBone(const Sheet& s, const std::string& name) {
    for (size_t i = 0; i < s.Bones.size(); ++i)
        if (s.Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

int FindRamp(const Sheet& s, const std::string& name) {
    for (size_t i = 0; i < s.Ramps.size(); ++i)
        if (s.Ramps[i].Name == name) return static_cast<int>(i);
    return -1;
}

// "3", "1-6", "0,7,8,11-12"
bool ToFrameSet(const std::string& s, int count, std::vector<bool>* set) {
    // For "0,7,8,11-12" and a count of 16, entries 0, 7, 8, 11 and 12 become true. Overlaps are
    // harmless. An empty item between commas, a leading minus or a reversed range such as "6-1" is
    // refused.
    set->assign(static_cast<size_t>(count), false);
    std::istringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ToInt(item, &a)) return false;
            b = a;
        } else if (!ToInt(item.substr(0, dash), &a) || !ToInt(item.substr(dash + 1), &b)) {
            return false;
        }
        if (a < 0 || b >= count || a > b) return false;
        for (int i = a; i <= b; ++i) (*set)[static_cast<size_t>(i)] = true;
    }
    return true;
}

bool ParseLines(Parser& p, const std::string& text);

bool DoSheet(Parser& p, const std::vector<std::string>& w) {
    Sheet& s = *p.Out;
    if (w.size() != 6) return p.Fail("sheet needs: sheet FILE WIDTH HEIGHT ACROSS DOWN");
    // A filled File is the sign that the sheet line was read; DoPart, DoPose and ParseSheet test
    // it too.
    if (!s.File.empty()) return p.Fail("a second sheet line");
    s.File = w[1];
    if (!ToInt(w[2], &s.FrameWidth) || !ToInt(w[3], &s.FrameHeight) || !ToInt(w[4], &s.Across) || !ToInt(w[5], &s.Down))
        return p.Fail("sheet sizes must be whole numbers");
    if (s.FrameWidth < 1 || s.FrameHeight < 1 || s.FrameWidth > MaxFrameSide || s.FrameHeight > MaxFrameSide ||
        s.Across < 1 || s.Down < 1 || s.Across > 64 || s.Down > 64)
        return p.Fail("sheet sizes out of range");
    // The limits above keep these products at 1024 * 64 or less, well within int. A width of 100
    // with 50 across passes them but makes 5000 pixels and is refused here.
    if (s.FrameWidth * s.Across > MaxSheetSide || s.FrameHeight * s.Down > MaxSheetSide)
        return p.Fail("sheet larger than " + std::to_string(MaxSheetSide) + " pixels a side");
    return true;
}

// The parent must already be in the list, so each parent has a lower index than its child and no
// cycle can form. PlaceBones and the angle loop in DoPose depend on that order.
bool DoBone(Parser& p, const std::vector<std::string>& w) {
    Sheet& s = *p.Out;
    if (w.size() != 5 && !(w.size() == 6 && w[5] == "rel")) return p.Fail("bone needs: bone NAME PARENT U V [rel]");
    if (FindBone(s, w[1]) >= 0) return p.Fail("bone '" + w[1] + "' defined twice");
    Bone b;
    b.Name = w[1];
    b.Parent = FindBone(s, w[2]);
    if (b.Parent < 0) return p.Fail("unknown parent bone '" + w[2] + "'");
    if (!ToFloat(w[3], &b.U) || !ToFloat(w[4], &b.V)) return p.Fail("bone offsets must be numbers");
    s.Bones.push_back(b);
    p.Relative.push_back(w.size() == 6);
    // NaN means that a rest line or the pose itself has to give this bone an angle; DoPose refuses
    // the pose otherwise.
    p.Rest.push_back(NAN);
    return true;
}

bool DoRamp(Parser& p, const std::vector<std::string>& w) {
    if (w.size() != 5) return p.Fail("ramp needs: ramp NAME #shadow #base #light");
    if (FindRamp(*p.Out, w[1]) >= 0) return p.Fail("ramp '" + w[1] + "' defined twice");
    Ramp r;
    r.Name = w[1];
    std::string why;
    for (int i = 0; i < 3; ++i)
        if (!ToColour(w[static_cast<size_t>(2 + i)], &r.Tone[static_cast<size_t>(i)], &why)) return p.Fail(why);
    p.Out->Ramps.push_back(r);
    return true;
}

bool DoPart(Parser& p, const std::vector<std::string>& w) {
    Sheet& s = *p.Out;
    if (s.File.empty()) return p.Fail("part before the sheet line");
    if (w.size() < 3) return p.Fail("part needs: part NAME RAMP [outline=W] [round=R] [tone=N] [frames=LIST]");
    Part part;
    part.Name = w[1];
    part.Line = p.Line;
    part.Ramp = FindRamp(s, w[2]);
    if (part.Ramp < 0) return p.Fail("unknown ramp '" + w[2] + "'");
    for (size_t i = 3; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        // Without an equals sign the whole word becomes the key and the value is empty, which
        // ToFloat and ToInt reject.
        const std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
        bool ok = false;
        if (key == "outline")
            ok = ToFloat(value, &part.Outline) && part.Outline >= 0 && part.Outline <= 16;
        else if (key == "round")
            ok = ToFloat(value, &part.Round) && part.Round >= 0 && part.Round <= 500;
        else if (key == "tone")
            ok = ToInt(value, &part.Tone) && part.Tone >= 0 && part.Tone <= 2;
        else if (key == "frames")
            ok = ToFrameSet(value, s.FrameCount(), &part.Frames);
        else
            return p.Fail("unknown part option '" + w[i] + "'");
        if (!ok) return p.Fail("bad value in '" + w[i] + "'");
    }
    s.Parts.push_back(part);
    return true;
}

// Takes the words by value because a cut or clip prefix is erased, after which the shape word,
// bone and numbers sit at the same places as in a plain shape. The result joins the most recent
// part.
bool DoPrimitive(Parser& p, std::vector<std::string> w) {
    Sheet& s = *p.Out;
    if (s.Parts.empty()) return p.Fail("shape '" + w[0] + "' before any part");
    Primitive prim;
    if (w[0] == "cut" || w[0] == "clip") {
        prim.Mode = w[0] == "cut" ? PrimitiveMode::Cut : PrimitiveMode::Clip;
        w.erase(w.begin());
        if (w.empty()) return p.Fail("cut or clip without a shape");
    }
    const std::string& kind = w[0];
    if (w.size() < 2) return p.Fail(kind + " needs a bone");
    prim.Bone = FindBone(s, w[1]);
    if (prim.Bone < 0) return p.Fail("unknown bone '" + w[1] + "'");
    std::vector<float> n;
    for (size_t i = 2; i < w.size(); ++i) {
        float v = 0;
        if (!ToFloat(w[i], &v)) return p.Fail("'" + w[i] + "' is not a number");
        n.push_back(v);
    }
    if (kind == "cap") {
        if (n.size() != 6) return p.Fail("cap needs: cap BONE U0 V0 U1 V1 R0 R1");
        prim.Kind = PrimitiveKind::Capsule;
        prim.Points = {n[0], n[1], n[2], n[3]};
        prim.R0 = n[4];
        prim.R1 = n[5];
    } else if (kind == "circ") {
        if (n.size() != 3) return p.Fail("circ needs: circ BONE U V R");
        prim.Kind = PrimitiveKind::Circle;
        prim.Points = {n[0], n[1]};
        prim.R0 = prim.R1 = n[2];
    } else if (kind == "ell") {
        if (n.size() != 4 && n.size() != 5) return p.Fail("ell needs: ell BONE U V RU RV [DEGREES]");
        prim.Kind = PrimitiveKind::Ellipse;
        prim.Points = {n[0], n[1]};
        prim.R0 = n[2];
        prim.R1 = n[3];
        prim.Rotation = n.size() == 5 ? n[4] : 0;
        // EllipseDistance divides by both radii and by their squares.
        if (prim.R0 < 0.5f || prim.R1 < 0.5f) return p.Fail("ellipse radii must be at least half a pixel");
    } else if (kind == "poly") {
        if (n.size() < 6 || n.size() % 2 != 0) return p.Fail("poly needs at least three U V pairs");
        prim.Kind = PrimitiveKind::Polygon;
        prim.Points = n;
    } else {
        return p.Fail("unknown shape '" + kind + "'");
    }
    // A polygon keeps the default radii of 0, so it passes here, and Bounds adds no radius around
    // its points.
    if (prim.R0 < 0 || prim.R1 < 0) return p.Fail("radii cannot be negative");
    if (prim.R0 > MaxFrameSide || prim.R1 > MaxFrameSide) return p.Fail("radius out of range");
    for (const float v : prim.Points)
        if (std::fabs(v) > 4 * MaxFrameSide) return p.Fail("coordinate out of range");
    s.Parts.back().Primitives.push_back(prim);
    return true;
}

// Applies KEY=VALUE words to a pose (or the rest pose when pose is null).
bool ApplyPoseWords(Parser& p, const std::vector<std::string>& w, size_t from, Pose* pose) {
    Sheet& s = *p.Out;
    for (size_t i = from; i < w.size(); ++i) {
        // On a rest line air and mirror are not flags, so they fall through and fail for lack of
        // an equals sign.
        if (pose && (w[i] == "air" || w[i] == "mirror")) {
            (w[i] == "air" ? pose->Air : pose->Mirror) = true;
            continue;
        }
        const size_t eq = w[i].find('=');
        if (eq == std::string::npos) return p.Fail("expected NAME=VALUE, got '" + w[i] + "'");
        const std::string key = w[i].substr(0, eq);
        float v = 0;
        if (key == "like") continue;  // handled by the caller
        if (!ToFloat(w[i].substr(eq + 1), &v) || std::fabs(v) > 4 * MaxFrameSide)
            return p.Fail("bad number in '" + w[i] + "'");
        // x and y are matched before bone names. A key given twice keeps its last value.
        if (key == "x")
            (pose ? pose->X : p.RestX) = v;
        else if (key == "y")
            (pose ? pose->Y : p.RestY) = v;
        else {
            const int b = FindBone(s, key);
            if (b < 0) return p.Fail("unknown bone '" + key + "'");
            (pose ? pose->Angle : p.Rest)[static_cast<size_t>(b)] = v;
        }
    }
    return true;
}

bool DoPose(Parser& p, const std::vector<std::string>& w) {
    Sheet& s = *p.Out;
    if (s.File.empty()) return p.Fail("pose before the sheet line");
    if (w.size() < 3) return p.Fail("pose needs: pose INDEX LABEL [air] [mirror] [like=N] NAME=VALUE ...");
    Pose pose;
    pose.Line = p.Line;
    pose.Label = w[2];
    if (!ToInt(w[1], &pose.Index) || pose.Index < 0 || pose.Index >= s.FrameCount())
        return p.Fail("frame index '" + w[1] + "' outside the sheet");
    for (const Pose& other : s.Poses)
        if (other.Index == pose.Index) return p.Fail("frame " + w[1] + " posed twice");
    // Values come in three layers, each over the last: the rest pose, then a like= frame, then the
    // words of this line. The like= loop finishes before ApplyPoseWords runs, so x=10 wins over
    // like=3 wherever it stands.
    pose.X = p.RestX;
    pose.Y = p.RestY;
    pose.Angle = p.Rest;
    for (size_t i = 3; i < w.size(); ++i) {
        if (w[i].rfind("like=", 0) != 0) continue;
        int from = -1;
        const Pose* base = nullptr;
        if (ToInt(w[i].substr(5), &from))
            for (const Pose& other : p.Raw)
                if (other.Index == from) base = &other;
        if (!base) return p.Fail("'" + w[i] + "' names no frame posed above");
        pose.X = base->X;
        pose.Y = base->Y;
        pose.Angle = base->Angle;
        // Air is taken over from the base frame, but Mirror is not.
        pose.Air = base->Air;
    }
    if (!ApplyPoseWords(p, w, 3, &pose)) return false;
    if (!std::isfinite(pose.X) || !std::isfinite(pose.Y))
        return p.Fail("pose has no x= and y= (nor a rest pose with them)");
    for (size_t b = 1; b < pose.Angle.size(); ++b)
        if (!std::isfinite(pose.Angle[b])) return p.Fail("pose gives no angle for bone '" + s.Bones[b].Name + "'");
    // Kept before the loop below adds parent angles, so like= copies angles as written. With
    // parent 30 and a relative child 20 the child becomes 50; a later frame like it with parent 40
    // gives 60. Copying the resolved 50 would give 90.
    p.Raw.push_back(pose);
    // Relative bones are turned into absolute angles once, here: bones are
    // declared after their parents, so parents are already absolute.
    for (size_t b = 1; b < pose.Angle.size(); ++b)
        if (p.Relative[b]) pose.Angle[b] += pose.Angle[static_cast<size_t>(s.Bones[b].Parent)];
    s.Poses.push_back(pose);
    return true;
}

bool DoInclude(Parser& p, const std::vector<std::string>& w) {
    if (w.size() != 2) return p.Fail("include needs one file name");
    // Depth starts at 0, so eight nested files are allowed and a ninth is refused.
    if (p.Depth >= MaxIncludeDepth) return p.Fail("includes nested too deep");
    std::ifstream in(p.IncludeDir + "/" + w[1], std::ios::binary);
    if (!in) return p.Fail("cannot read included file '" + w[1] + "'");
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = p.File;
    const int line = p.Line;
    // Messages now name the included file and count its lines from 1, since ParseLines adds 1
    // before it handles a line.
    p.File = w[1];
    p.Line = 0;
    ++p.Depth;
    const bool ok = ParseLines(p, text.str());
    --p.Depth;
    // After a failure nothing needs restoring: Error already holds the inner file and line.
    if (ok) {
        p.File = file;
        p.Line = line;
    }
    return ok;
}

bool ParseLines(Parser& p, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++p.Line;
        // Files are read in binary, so Windows line ends keep their carriage return. Split would
        // drop it as white space, but title copies the rest of the raw line and would keep it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Split(line);
        if (w.empty()) continue;
        const std::string& k = w[0];
        bool ok = true;
        if (k == "sheet")
            ok = DoSheet(p, w);
        else if (k == "title")
            p.Out->Title = line.substr(line.find("title") + 6);
        else if (k == "ground") {
            // The frame height may not be known yet, so the limit here is the general one. A row
            // below the frame surfaces in RenderPose's fit check, once a grounded pose is moved to
            // it.
            ok = w.size() == 2 && ToInt(w[1], &p.Out->Ground) && p.Out->Ground >= 0 && p.Out->Ground < MaxFrameSide;
            if (!ok) return p.Fail("ground needs one row number");
        } else if (k == "outline") {
            std::string why;
            if (w.size() != 2 || !ToColour(w[1], &p.Out->Outline, &why))
                return p.Fail(why.empty() ? "outline needs one #rrggbb colour" : why);
        } else if (k == "castshadow") {
            // Two zeros are accepted and mean no shadow; RenderPose then skips the shadow step.
            ok = w.size() == 3 && ToFloat(w[1], &p.Out->ShadowX) && ToFloat(w[2], &p.Out->ShadowY) &&
                 std::fabs(p.Out->ShadowX) <= 16 && std::fabs(p.Out->ShadowY) <= 16;
            if (!ok) return p.Fail("castshadow needs two offsets of at most 16 pixels");
        } else if (k == "ramp")
            ok = DoRamp(p, w);
        else if (k == "bone")
            ok = DoBone(p, w);
        else if (k == "part")
            ok = DoPart(p, w);
        else if (k == "cap" || k == "circ" || k == "ell" || k == "poly" || k == "cut" || k == "clip")
            ok = DoPrimitive(p, w);
        else if (k == "rest")
            ok = ApplyPoseWords(p, w, 1, nullptr);
        else if (k == "pose")
            ok = DoPose(p, w);
        else if (k == "include")
            ok = DoInclude(p, w);
        else
            return p.Fail("unknown keyword '" + k + "'");
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool ParseSheet(const std::string& text, const std::string& name, const std::string& includeDir, Sheet* sheet,
                std::string* error) {
    *sheet = Sheet{};
    // The root is bone 0 before any line is read, so the first declared bone can hang from it. Its
    // entries in Rest and Relative follow below.
    sheet->Bones.push_back(Bone{"root", -1, 0, 0});
    Parser p;
    p.Out = sheet;
    p.IncludeDir = includeDir;
    p.File = name;
    p.Rest.push_back(0);  // the root's angle defaults to 0
    p.Relative.push_back(false);
    if (!ParseLines(p, text)) {
        if (error) *error = p.Error;
        return false;
    }
    if (sheet->File.empty()) {
        p.Line = 0;
        p.Fail("no sheet line");
        if (error) *error = p.Error;
        return false;
    }
    // Poses may be written in any order; their indices are unique, so the sorted order is fully
    // determined.
    std::sort(sheet->Poses.begin(), sheet->Poses.end(), [](const Pose& a, const Pose& b) { return a.Index < b.Index; });
    return true;
}

bool LoadSheet(const std::string& path, Sheet* sheet, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // "a/b/ninja.txt" gives directory a/b and name ninja.txt; a bare name looks for includes in
    // the current directory.
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return ParseSheet(text.str(), name, dir, sheet, error);
}

}  // namespace sprites
