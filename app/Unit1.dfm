object Form1: TForm1
  Left = 300
  Top = 141
  Width = 696
  Height = 376
  Caption = 'Form1'
  Hint = #1054#1073#1083#1072#1089#1090#1100#32#1088#1080#1089#1086#1074#1072#1085#1080#1103#124#1051#1077#1074#1072#1103#32#1082#1085#1086#1087#1082#1072#32#1084#1099#1096#1080#32#1089#1090#1072#1074#1080#1090#32#1082#1088#1091#1075#44#32#1087#1088#1072#1074#1072#1103#32#8212#32#1074#1080#1083#1082#1091#32#1080#1079#32#1076#1074#1091#1093#32#1083#1080#1085#1080#1081#32#1089#32#1082#1088#1091#1075#1072#1084#1080
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnMouseDown = FormMouseDown
  OnPaint = FormPaint
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 67
    Height = 13
    Caption = #1056#1072#1076#1080#1091#1089#32#1082#1088#1091#1075#1072
    FocusControl = Edit2
  end
  object Label2: TLabel
    Left = 8
    Top = 64
    Width = 66
    Height = 13
    Caption = #1044#1083#1080#1085#1072#32#1083#1080#1085#1080#1080
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 8
    Top = 80
    Width = 121
    Height = 21
    TabOrder = 0
    OnChange = Edit1Change
  end
  object Edit2: TEdit
    Left = 8
    Top = 24
    Width = 121
    Height = 21
    TabOrder = 1
    OnChange = MaskEdit1Change
  end
  object BitBtn1: TBitBtn
    Left = 8
    Top = 120
    Width = 121
    Height = 25
    Caption = #1054#1095#1080#1089#1090#1082#1072
    TabOrder = 2
    OnClick = BitBtn1Click
  end
  object SavePictureDialog1: TSavePictureDialog
    DefaultExt = 'png'
    FileName = 'drawing'
    Filter = 'PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Save picture'
  end
  object PrintDialog1: TPrintDialog
  end
end
