// The save classes as a .NET program declares them, to check that our save
// files and the binary formatter's agree. Compiled as "Vornex.exe" at test time.
//   mono Vornex.exe write FILE   writes a save graph with the binary formatter
//   mono Vornex.exe read FILE    reads a save and prints its records, one a line
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class LevelSave {
    public string name;
    private bool complete;
    public LevelSave(string name) { this.name = name; }
    public bool Complete { get { return complete; } }
    public void SetComplete() { complete = true; }
}

[Serializable]
public class AnswerSave {
    public string question;
    public string character;
    public bool trustMet;
    public AnswerSave(string question, string character, bool trustMet) {
        this.question = question;
        this.character = character;
        this.trustMet = trustMet;
    }
}

[Serializable]
public class OptionSave {
    public string name;
    public bool boolValue;
    public float floatValue;
    public OptionSave(string name, bool value) { this.name = name; boolValue = value; }
    public OptionSave(string name, float value) { this.name = name; floatValue = value; }
}

[Serializable]
public class SaveObject {
    public List<LevelSave> levels;
    public List<AnswerSave> answers;
    public List<OptionSave> options;
    public List<string> flags;
}

public static class SaveInterop {
    static void Write(string file) {
        var save = new SaveObject();
        save.levels = new List<LevelSave>(16); // capacity larger than the size: null slots
        var first = new LevelSave("Training__Basic_1");
        first.SetComplete();
        save.levels.Add(first);
        save.levels.Add(new LevelSave("XTests_Primary_Easy_2_Variant"));
        save.levels.Add(new LevelSave("Grüße, 世界 🙂"));
        string question = "What are sparks?"; // one string object, referenced twice
        save.answers = new List<AnswerSave>();
        save.answers.Add(new AnswerSave(question, "Z", true));
        save.answers.Add(new AnswerSave(question, "X", false));
        save.options = new List<OptionSave>();
        save.options.Add(new OptionSave("musicVolume", 0.75f));
        save.options.Add(new OptionSave("ViewGrid", true));
        save.flags = new List<string>(); // empty list
        using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, save);
    }

    static void Read(string file) {
        SaveObject save;
        using (var stream = File.OpenRead(file)) save = (SaveObject)new BinaryFormatter().Deserialize(stream);
        foreach (var l in save.levels) Console.WriteLine("level|" + l.name + "|" + l.Complete);
        foreach (var a in save.answers) Console.WriteLine("answer|" + a.question + "|" + a.character + "|" + a.trustMet);
        foreach (var o in save.options)
            Console.WriteLine("option|" + o.name + "|" + o.boolValue + "|" + o.floatValue.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
        foreach (var f in save.flags) Console.WriteLine("flag|" + f);
        Console.WriteLine("capacity|" + save.levels.Capacity);
    }

    public static int Main(string[] args) {
        Console.OutputEncoding = new System.Text.UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "write") Write(args[1]);
        else if (args.Length == 2 && args[0] == "read") Read(args[1]);
        else return 2;
        return 0;
    }
}
