object Form1: TForm1
  Caption = 'it''s'#10#0'x'
  Font.Style = [fsBold, fsUnderline]
  Left = -0
end
