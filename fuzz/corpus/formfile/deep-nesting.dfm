object O1: TForm1
object O2: TForm1
object O3: TForm1
object O4: TForm1
object O5: TForm1
object O6: TForm1
object O7: TForm1
object O8: TForm1
object O9: TForm1
object O10: TForm1
object O11: TForm1
object O12: TForm1
object O13: TForm1
object O14: TForm1
object O15: TForm1
object O16: TForm1
object O17: TForm1
object O18: TForm1
object O19: TForm1
object O20: TForm1
object O21: TForm1
object O22: TForm1
object O23: TForm1
object O24: TForm1
object O25: TForm1
object O26: TForm1
object O27: TForm1
object O28: TForm1
object O29: TForm1
object O30: TForm1
object O31: TForm1
object O32: TForm1
object O33: TForm1
object O34: TForm1
object O35: TForm1
object O36: TForm1
object O37: TForm1
object O38: TForm1
object O39: TForm1
object O40: TForm1
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
