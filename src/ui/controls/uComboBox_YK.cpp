/*
 * Combo boxes that load fixed lists by code and check typed text against the list when the user
 * leaves them. Choosing a list type in TComboBox_YK first drops the KVT type, then fills the
 * items, and last sets the width from a table indexed by that type. The check hangs on DoExit: a
 * refused text brings a message, gets the focus back and stops the exit, while Escape as the last
 * key skips the check. The document model box builds its own list when it gains a parent, and
 * gives its text back as a number.
 */
#include "ui/controls/uComboBox_YK.h"

#include <array>
#include <initializer_list>

#include "core/uUtil_YK.h"
#include "core/uYKTypesInfo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace uComboBox_YK_ {

// Width of the box of each list type, in letters of the standard font and pixels; -1 letters: the
// box keeps the width the screen gave it.
struct TLarguraCombo {
  // Any negative value leaves the width alone, since SetTipoComboBox tests for zero or more; the
  // table uses -1 for this.
  int Letras;
  // Passed to Largura together with the letters; it is not read when Letras is negative.
  int Pixels;
};
// The row position is the value of the list type, so rows must stay in the order of the enum; the
// numbers and names beside them are only for the reader. A type put in the middle of the enum
// needs its row at the same place, or later boxes take their neighbour's width. Too many rows do
// not compile, but a row left out does: the array is then padded at the end with {0, 0}, which
// counts as a width of zero letters and not as "keep the width".
constexpr std::array<TLarguraCombo, tbModeloD500 + 1> cLarguras{{
    {-1, 0},  // 0 tb_Nenhum_Combo_YK
    {12, 6},  // 1 tbEmitente
    {11, 6},  // 2 tbCondicoesPgto
    {11, 6},  // 3 tbFiltroCondicoesPgto
    {11, 6},  // 4 tbTipoSubTributaria
    {7, 6},  // 5 tbOrigemConf
    {10, 6},  // 6 tbCIFFOB
    {12, 6},  // 7 tbTipoLanc
    {42, 6},  // 8 tbIndicadorFrete
    {10, 6},  // 9 tbOrigemProcesso
    {20, 6},  // 10 tbTipoLigacao
    {37, 6},  // 11 tbModeloDocumentoArrecadacao
    {33, 6},  // 12 tbTipoAssinante
    {20, 6},  // 13 tbTipoTransporte
    {30, 6},  // 14 tbEmitenteTitulo
    {42, 6},  // 15 tbTipoMaqMRC
    {37, 6},  // 16 tbFinalidadeArquivoSped
    {15, 6},  // 17 tbPerfilSped
    {48, 6},  // 18 tbAtividadeSped
    {60, 6},  // 19 tbDeclaranteDmed
    {12, 6},  // 20 tbPeriodoApuracaoIPISped
    {6, 6},  // 21 tbMovFisica
    {60, 6},  // 22 tbTipoINDMED
    {20, 6},  // 23 tbTipoProduto
    {55, 6},  // 24 tbTipoReceitaC510
    {55, 6},  // 25 tbTipoReceitaD510
    {50, 6},  // 26 tbTipoDocumentoImp
    {10, 6},  // 27 tbIndFrete
    {60, 6},  // 28 tbTipoCTE
    {33, 6},  // 29 tbTipoIndFreteRed
    {25, 6},  // 30 tbIndicadorOrigemProcesso
    {20, 6},  // 31 tbTipoParticipante
    {25, 6},  // 32 tbIndOrigem
    {45, 6},  // 33 tbTipoLancamentoYK
    {37, 6},  // 34 tbTipoDeclaracaoDime
    {26, 6},  // 35 tbTipoPerApuracaoIRLP
    {46, 6},  // 36 tbTipoExportacaoSVA
    {30, 6},  // 37 tbTipoLancExp
    {20, 6},  // 38 tbTipoTotalIPI
    {20, 6},  // 39 tbTipoPerApuQuinzena
    {20, 6},  // 40 tbTipoPerApuDecendial
    {30, 6},  // 41 tbTipoSitEspDIPJ
    {64, 6},  // 42 tbTipoQualifDIPJ
    {30, 6},  // 43 tbTipoApurIRPJ_CSLL
    {30, 6},  // 44 tbTipoRegEspST
    {60, 6},  // 45 tbConfDacon
    {10, 6},  // 46 tbTipoModFrete
    {15, 6},  // 47 tbDaconPeriodo
    {70, 6},  // 48 tbDaconQualificacao
    {33, 6},  // 49 tbDaconSitEspecial
    {23, 6},  // 50 tbDaconDesenquadramento
    {70, 6},  // 51 tbDaconTipoEntidade
    {23, 6},  // 52 tbDaconInclusaoSimples
    {30, 6},  // 53 tbDaconRegApu
    {23, 6},  // 54 tbDaconApuracaocredito
    {23, 6},  // 55 tbDaconApuracaoContrib
    {23, 6},  // 56 tbDaconApuracaoProContrib
    {54, 6},  // 57 tbSituacaoPJMes
    {23, 6},  // 58 tbDaconApuracaoST
    {23, 6},  // 59 tbDaconApuracaoProSt
    {70, 6},  // 60 tbDaconDetCredito
    {18, 6},  // 61 tbTipoRegimeGIASP
    {30, 6},  // 62 tbTipoOrigemIpiE530
    {20, 6},  // 63 tbTipoMedidorBomba
    {13, 6},  // 64 tbTipoQuadro
    {35, 6},  // 65 tbTipoFinalidade
    {64, 6},  // 66 tbTipoIdentificacaoNat
    {35, 6},  // 67 tbTipoLancExportar
    {20, 6},  // 68 tbTipoContatoSintegra
    {4, 6},  // 69 tbRelacionamentoReg85
    {47, 6},  // 70 tbTipoDocExp
    {29, 6},  // 71 tbNatExp
    {19, 6},  // 72 tbTipoTermos
    {35, 6},  // 73 tbTipoLancTroca
    {55, 6},  // 74 tbPISCOFINS_INCTRIB
    {55, 6},  // 75 tbPISCOFINS_METODOAPRO
    {55, 6},  // 76 tbPISCOFINS_TPCONTAPU
    {60, 6},  // 77 tbConfDamef
    {55, 6},  // 78 tbTipoLancExp_BHISS
    {20, 6},  // 79 tbTipoDeclaracao
    {30, 6},  // 80 tbDCTFSituacao
    {83, 6},  // 81 tbSpedMotivoInventario
    {30, 6},  // 82 tbTipoApliRegPreTrans
    {30, 6},  // 83 tbTipoFormaEscrit
    {55, 6},  // 84 tbTipoLeiauteImpSerSP
    {20, 6},  // 85 tbTipoEntradaSaida
    {30, 6},  // 86 tbTipoRecISSQN
    {20, 6},  // 87 tbTipoGiaESGer
    {55, 6},  // 88 tbExpSpedICMS
    {20, 6},  // 89 tbRelMapaResumoFuncao
    {54, 6},  // 90 tbLei12_973_2014
    {35, 6},  // 91 tbSatTipoOperacao
    {22, 6},  // 92 tbSatSituacaoNota
    {7, 6},  // 93 tbSatTipoIdentificacao
    {22, 6},  // 94 tbTipoRecolhimentoCampinas
    {20, 6},  // 95 tbOrdenarRelCiap
    {37, 6},  // 96 tbFinalidadeArquivoDeSTDA
    {37, 6},  // 97 tbIndicadorConteudoDeSTDA
    {-1, 0},  // 98 tbTipoAcaoLancTroca
    {-1, 0},  // 99 tbTipoContaDuplicata
    {-1, 0},  // 100 tbTipoResponsavel
    {30, 6},  // 101 tbIndTipoOp
    {30, 6},  // 102 tbFiltroProd
    {-1, 0},  // 103 tbArquivosIntIcms115
    {-1, 0},  // 104 tbSitImob
    {-1, 0},  // 105 tbRespRetencaoST
    {-1, 0},  // 106 tbOrigemCredito
    {-1, 0},  // 107 tbNatReceita
    {20, 6},  // 108 tbTipoEntSaiSer
    {-1, 0},  // 109 tbIndicadorObra
    {-1, 0},  // 110 tbIncidCPRB
    {-1, 0},  // 111 tbSitDimob
    {-1, 0},  // 112 tbInfCompSped
    {-1, 0},  // 113 tbApresDOT
    {-1, 0},  // 114 tbEnergiaDOT
    {-1, 0},  // 115 tbDadosISSCuritiba
    {23, 6},  // 116 tbLanReinfR2030_R2040
    {48, 6},  // 117 tbTipoRepasseReinfR2030_40
    {33, 6},  // 118 tbModeloRelatorioReinf
    {-1, 0},  // 119 tbTipoRelatorioReinf
    {-1, 0},  // 120 tbTipoTributacaoRecife
    {-1, 0},  // 121 tbTipoFinalidadeECredac
    {-1, 0},  // 122 tbTipoFinalidadeECredRural
    {-1, 0},  // 123 tbTipoPedidoPer
    {-1, 0},  // 124 tbFormalizacaoDComp
    {10, 5},  // 125 tbTipoConsumidorFinal
    {20, 6},  // 126 tbTipoEmpresa1900
    {40, 6},  // 127 tbTipoValorAjuste1900
    {30, 6},  // 128 tbTipoMovimentoPlano1900
    {15, 5},  // 129 tbDataParcelamentoEntrada
    {15, 5},  // 130 tbDataParcelamentoSaida
    {15, 5},  // 131 tbDataParcelamentoServico
    {-1, 0},  // 132 tbTipoRelDRCST
    {-1, 0},  // 133 tbTipoOrdRelDRCST
    {40, 5},  // 134 tbTipoOperacaoSaidaDRCST
    {40, 5},  // 135 tbPercentualAliqInterna
    {40, 5},  // 136 tbPercentualAliqInterEstadual
    {15, 5},  // 137 tbDocumentArrecadacao
    {50, 5},  // 138 tbVinculoParticipante
    {32, 5},  // 139 tbLancarEm
    {22, 5},  // 140 tbAliqSEFSC
    {38, 5},  // 141 tbValorSEFSC
    {69, 5},  // 142 tbTipoCreditoFiscal
    {18, 6},  // 143 tbTipoICMS
    {-1, 0},  // 144 tbDRCST2134
    {-1, 0},  // 145 tbTipoOrdRelDRCSTSP
    {40, 5},  // 146 tbTipoOperacaoADRCST
    {-1, 0},  // 147 tbEscolaridade
    {10, 5},  // 148 tbTipoDebCredAmbos
    {28, 6},  // 149 tbTipoLancAcaoAjuste
    {20, 5},  // 150 TbTipoUnidadeMedida
    {25, 3},  // 151 tbFinalidadeD500
    {31, 4},  // 152 tbFaturamentoD500
    {17, 1},  // 153 tbPagamentoD500
    {5, 5},  // 154 tbModeloD500
}};

// Shown by RecusaItem, which both fVerificaItem methods use, so the wording must suit whatever
// list the box holds.
constexpr const char* cMsgItemForaDaLista = "Este item não está na lista, por favor verifique.";

// The box is registered by class name while the module is loaded.
struct TRegistroClasses_ComboBox {
  // Runs during static initialization, before main when the program is linked as one module, so it
  // must not lean on objects of other source files being built already, unless they are created on
  // first use.
  TRegistroClasses_ComboBox() {
    RegisterComponentClass<TComboBox_YK>();
    RegisterComponentClass<TComboBox_Loockup_Padrao_YK>();
  }
  // Takes back the same two names when the module is unloaded or the program ends, so the registry
  // keeps no entry for code that is gone. A class added to the constructor needs its line here
  // too.
  ~TRegistroClasses_ComboBox() {
    TClassRegistry::UnRegisterClass(TComboBox_YK::StaticClassName());
    TClassRegistry::UnRegisterClass(TComboBox_Loockup_Padrao_YK::StaticClassName());
  }
};
// Nothing refers to this object by name: its constructor and destructor are its whole use.
// Removing it as unused would leave the classes above unregistered.
const TRegistroClasses_ComboBox gRegistroClasses_ComboBox;

}  // namespace uComboBox_YK_

// ---- TComboBox_Padrao_YK -----------------------------------------------------------------------

void TComboBox_Padrao_YK::SetAceitaDigitarItem(bool prValor) {
  // Stored before the style changes, so code that reacts to SetStyle already sees the new value.
  // fVerificaItem reads this field to know whether there can be typed text to check.
  FAceitaDigitarItem = prValor;
  // csDropDown gives an edit field, while csDropDownList lets the user only pick an item. That is
  // why the check on leaving can be skipped when typing is off.
  SetStyle(prValor ? csDropDown : csDropDownList);
}

// Selects by text instead of position, ignoring case. With the items "Emitidos" and "Recebidos",
// the text "RECEBIDOS" selects index 1. If two items differ only in case, the first one wins.
void TComboBox_Padrao_YK::SetItemIndex(const std::string& prTexto) {
  // The literal -1 picks the overload that takes a position, so this is not a recursive call.
  // Clearing first means that a text with no match ends with nothing selected, not with the former
  // item still selected.
  SetItemIndex(-1);
  const std::string wTexto = AnsiUpperCase(prTexto);
  for (int i = 0; i < Items()->Count(); ++i) {
    if (AnsiUpperCase(Items()->Strings(i)) == wTexto) {
      SetItemIndex(i);
      return;
    }
  }
}

// Only the searched text is put in upper case, not the items, so finding an item written in mixed
// case, such as "Energia", rests on IndexOf ignoring case.
bool TComboBox_Padrao_YK::fVerificaItemNaLista(const std::string& prItem) const {
  return Items()->IndexOf(AnsiUpperCase(prItem)) >= 0;
}

// Shared by the checks of this class and of TComboBox_YK. It only tells the user and restores the
// focus; the caller must still return false so that DoExit stops.
void TComboBox_Padrao_YK::RecusaItem() {
  MessageDlgKVT(uComboBox_YK_::cMsgItemForaDaLista, mtInformation, TMsgDlgButtons{mbOK}, 0);
  // The rejected text stays in the box but is selected, so the next key typed replaces it.
  SelectAll();
  // A hidden or disabled box cannot take the focus, for example while its screen is closing, so
  // this is asked first.
  if (CanFocus()) SetFocus();
}

bool TComboBox_Padrao_YK::fVerificaItem() {
  // Two cases pass without a look at the list: a box where the text can only come from the list,
  // and a user who has just pressed Escape and must be able to leave with any text.
  if (!FAceitaDigitarItem || FEscape) return true;
  if (!fVerificaItemNaLista(Text()) && !AceitaVazio()) {
    RecusaItem();
    return false;
  }
  return true;
}

void TComboBox_Padrao_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  // The key arrives by reference and a handler in the base class may change it, typically to zero
  // to swallow it, so it is compared before the base call. Testing it afterwards could lose the
  // Escape.
  const bool wEscape = prKey == VK_ESCAPE;
  TComboBox_Padrao_KVT::KeyDown(prKey, prShift);
  // Written on each key, so the flag speaks of the last key only: Escape followed by a letter
  // turns the check on again. It is set after the base call, so handlers that run inside that call
  // still see the state left by the previous key.
  FEscape = wEscape;
}

void TComboBox_Padrao_YK::DoExit() {
  // Returning here skips the exit handling of the base class, so whatever is attached to leaving
  // the box does not run with a text that was refused.
  if (!fVerificaItem()) return;
  TComboBox_Padrao_KVT::DoExit();
}

// ---- TComboBox_YK ------------------------------------------------------------------------------

void TComboBox_YK::Itens(std::initializer_list<const char*> prItens) {
  Items()->Clear();
  for (const char* i : prItens) Items()->Add(i);
}

// The order of the steps matters: the KVT type is dropped first, then the new type is stored, the
// list filled and the width set. For tbTipoLanc, value 7, the list becomes "Emitidos" and
// "Recebidos" and the width Largura(12, 6). For tbSitImob, value 104, the list is filled and the
// width stays.
void TComboBox_YK::SetTipoComboBox(TTypeComboBox_YK prTipo) {
  // A box has either a KVT type or a YK type, not both. This call also resets FTipoComboBox to
  // tb_Nenhum_Combo_YK, so the assignment below must come after it, or the new type would be lost.
  SetTipoComboBoxKVT(tb_Nenhum_Combo_KVT);
  FTipoComboBox = prTipo;
  PreencheLista(prTipo);
  // Guards the table index below. A value outside the enum, such as one read from stored data,
  // would otherwise read past the array, and a negative one would become a huge size_t.
  // PreencheLista has already run by then and ignores such values in its default branch.
  if (prTipo < tb_Nenhum_Combo_YK || prTipo > tbModeloD500) return;
  const auto& wLargura = uComboBox_YK_::cLarguras[static_cast<size_t>(prTipo)];
  // Zero or more letters set the width; the -1 rows keep the one the screen gave. Choosing such a
  // type after another one therefore keeps the width of the earlier type.
  if (wLargura.Letras >= 0) SetWidth(Largura(wLargura.Letras, wLargura.Pixels));
}

// Choosing a KVT list directly also comes through here, so FTipoComboBox does not go on naming a
// YK list that the box no longer stands for.
void TComboBox_YK::SetTipoComboBoxKVT(TTypeComboBox_Padrao_KVT prTipo) {
  TComboBox_Padrao_YK::SetTipoComboBoxKVT(prTipo);
  FTipoComboBox = tb_Nenhum_Combo_YK;
}

// Uses the Escape flag of this class, FEscapeYK, and treats the empty text as a case of its own
// before it searches the list.
bool TComboBox_YK::fVerificaItem() {
  if (!AceitaDigitarItem() || FEscapeYK) return true;
  // Being allowed to stay empty excuses only the empty text. With the items "1 - CIF" and "2 -
  // FOB", leaving the box blank passes, but typing "3" is refused even when AceitaVazio is true.
  if (AceitaVazio() && Text().empty()) return true;
  if (!fVerificaItemNaLista(Text())) {
    RecusaItem();
    return false;
  }
  return true;
}

void TComboBox_YK::KeyDown(uint16_t& prKey, TShiftState prShift) {
  // Compared before the base call for the same reason as in TComboBox_Padrao_YK::KeyDown: the key
  // is a reference and may come back changed.
  const bool wEscape = prKey == VK_ESCAPE;
  TComboBox_Padrao_YK::KeyDown(prKey, prShift);
  // The base class keeps its own flag, FEscape, and both follow the same key. DoExit passes
  // through the checks of both levels, so an Escape must be known to each of them.
  FEscapeYK = wEscape;
}

void TComboBox_YK::DoExit() {
  // The DoExit of the base class calls fVerificaItem once more. A text accepted here is accepted
  // there too, because it is either in the list, empty where that is allowed, or excused by Escape
  // or by the list-only style; so the user sees at most one message for each attempt to leave.
  if (!fVerificaItem()) return;
  TComboBox_Padrao_YK::DoExit();
}

// Most branches hand the type information of an enum to TPreencheCombosYK::combo, so their items
// follow that enum and are changed there, not here. The others spell their texts out through
// Itens. Only the list is handled here; the width belongs to SetTipoComboBox, so a new type needs
// both a branch and a row in cLarguras.
void TComboBox_YK::PreencheLista(TTypeComboBox_YK prTipo) {
  switch (prTipo) {
    case tb_Nenhum_Combo_YK:
      Items()->Clear();
      // The text is emptied along with the list, so that no text of the former list stays in a box
      // that has no items left.
      SetText("");
      break;
    case tbEmitente:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmitente>());
      break;
    case tbCondicoesPgto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCondicoesPgto>());
      break;
    case tbFiltroCondicoesPgto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFiltroCondicoesPgto>());
      break;
    case tbTipoSubTributaria:
      Itens({"Petróleo", "Energia", "Outros"});
      break;
    case tbOrigemConf:
      // The position is not the code: "4" is at index 3, but "11" is at index 4 and "90" at index
      // 8. Code that needs the number has to read the text of the item.
      Itens({"1", "2", "3", "4", "11", "12", "13", "14", "90"});
      break;
    case tbCIFFOB:
      // The number in the text is one more than the index: "1 - CIF" is item 0 and "2 - FOB" is
      // item 1.
      Itens({"1 - CIF", "2 - FOB"});
      break;
    case tbTipoLanc:
      Itens({"Emitidos", "Recebidos"});
      break;
    case tbIndicadorFrete:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndFrete>());
      break;
    // The width is still applied for this type: SetTipoComboBox goes on to Largura(10, 6) after
    // this branch.
    case tbOrigemProcesso:  // no list: the items stay as they are
      break;
    case tbTipoLigacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLigacao>());
      break;
    case tbModeloDocumentoArrecadacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModeloDocArrecadacao>());
      break;
    case tbTipoAssinante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAssinante>());
      break;
    case tbTipoTransporte:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTransporte>());
      break;
    case tbEmitenteTitulo:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmitenteTitulo>());
      break;
    case tbTipoMaqMRC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMaqMRC>());
      break;
    case tbFinalidadeArquivoSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeArquivoSped>());
      break;
    case tbPerfilSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerfilSped>());
      break;
    case tbAtividadeSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAtividadeSped>());
      break;
    case tbDeclaranteDmed:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDeclaranteDmed>());
      break;
    case tbPeriodoApuracaoIPISped:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuIPI>());
      break;
    case tbMovFisica:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMovFisica>());
      break;
    case tbTipoINDMED:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoINDMED>());
      break;
    case tbTipoProduto:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoProduto>());
      break;
    case tbTipoReceitaC510:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoReceitaC510>());
      break;
    case tbTipoReceitaD510:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoReceitaD510>());
      break;
    case tbTipoDocumentoImp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocumentoImp>());
      break;
    case tbIndFrete:  // no list: the items stay as they are
      break;
    case tbTipoCTE:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCTE>());
      break;
    case tbTipoIndFreteRed:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndFreteRed>());
      break;
    case tbIndicadorOrigemProcesso:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndicadorOrigemProcesso>());
      break;
    case tbTipoParticipante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoParticipante>());
      break;
    case tbIndOrigem:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndOrigem>());
      break;
    case tbTipoLancamentoYK:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancamentoYK>());
      break;
    case tbTipoDeclaracaoDime:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDeclaracaoDime>());
      break;
    case tbTipoPerApuracaoIRLP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuracaoIRLP>());
      break;
    case tbTipoExportacaoSVA:
      TPreencheCombosYK::combo(this, TypeInfo<TTTipoExportacaoSVA>());
      break;
    case tbTipoLancExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExp>());
      break;
    case tbTipoTotalIPI:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTotalIPI>());
      break;
    case tbTipoPerApuQuinzena:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuQuinzena>());
      break;
    case tbTipoPerApuDecendial:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPerApuDecendial>());
      break;
    case tbTipoSitEspDIPJ:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitEspDIPJ>());
      break;
    case tbTipoQualifDIPJ:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoQualifDIPJ>());
      break;
    case tbTipoApurIRPJ_CSLL:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoApurIRPJ_CSLL>());
      break;
    case tbTipoRegEspST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRegEspST>());
      break;
    case tbConfDacon:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConfDACON>());
      break;
    case tbTipoModFrete:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModFrete>());
      break;
    case tbDaconPeriodo:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPeriodo>());
      break;
    case tbDaconQualificacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconQualificacao>());
      break;
    case tbDaconSitEspecial:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconSitEspecial>());
      break;
    case tbDaconDesenquadramento:
      // tbDaconInclusaoSimples is filled from this same enum, so a value added for one box appears
      // in both.
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoAplica>());
      break;
    case tbDaconTipoEntidade:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconEntidade>());
      break;
    case tbDaconInclusaoSimples:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoAplica>());
      break;
    case tbDaconRegApu:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconRegApu>());
      break;
    case tbDaconApuracaocredito:
      // Five types share this enum: the two tbDaconApuracao boxes that follow, tbDaconApuracaoST,
      // tbDaconApuracaoProSt and this one. A change to it reaches all five lists.
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoContrib:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoProContrib:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbSituacaoPJMes:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSituacaoPJMes>());
      break;
    case tbDaconApuracaoST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconApuracaoProSt:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconPadNaoIncidencia>());
      break;
    case tbDaconDetCredito:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDaconEntidade>());
      break;
    case tbTipoRegimeGIASP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRegimeGIASP>());
      break;
    case tbTipoOrigemIpiE530:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrigemAjuIPIE530>());
      break;
    case tbTipoMedidorBomba:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMedidorBomba>());
      break;
    case tbTipoQuadro:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoQuadro>());
      break;
    case tbTipoFinalidade:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidade>());
      break;
    case tbTipoIdentificacaoNat:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIdentificacaoNat>());
      break;
    case tbTipoLancExportar:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExportar>());
      break;
    case tbTipoContatoSintegra:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoContatoSintegra>());
      break;
    case tbRelacionamentoReg85:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelacionamentoREG85>());
      break;
    case tbTipoDocExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocExp>());
      break;
    case tbNatExp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoNatExp>());
      break;
    case tbTipoTermos:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTermos>());
      break;
    case tbTipoLancTroca:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancTroca>());
      break;
    case tbPISCOFINS_INCTRIB:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_INCTRIB>());
      break;
    case tbPISCOFINS_METODOAPRO:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_METODOAPRO>());
      break;
    case tbPISCOFINS_TPCONTAPU:
      TPreencheCombosYK::combo(this, TypeInfo<TPISCOFINS_TPCONTAPU>());
      break;
    case tbConfDamef:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConfDamef>());
      break;
    case tbTipoLancExp_BHISS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancExp_BHISS>());
      break;
    case tbTipoDeclaracao:
      // The digit that opens each text equals its index, 0 and 1, so the order must not change if
      // an index is stored.
      Itens({"0 - Original", "1 - Retificadora"});
      break;
    case tbDCTFSituacao:
      // Code and index agree here as well: "00 - Normal" is item 0 and "06 - Cisão Parcial" is
      // item 6. A new situation belongs at the end to keep this so.
      Itens({"00 - Normal", "01 - Extinção", "02 - Fusão", "03 - Incorporação/ Incorporada", "04 - Incorporação/ Incorporadora", "05 - Cisão Total", "06 - Cisão Parcial"});
      break;
    case tbSpedMotivoInventario:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSpedMovimentoInventario>());
      break;
    case tbTipoApliRegPreTrans:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoApliRegPreTrans>());
      break;
    case tbTipoFormaEscrit:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFormaEscrit>());
      break;
    case tbTipoLeiauteImpSerSP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLeiauteImportacaoSerSP>());
      break;
    case tbTipoEntradaSaida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEntradaSaida>());
      break;
    case tbTipoRecISSQN:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRecISSQN>());
      break;
    case tbTipoGiaESGer:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoGiaESGer>());
      break;
    case tbExpSpedICMS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoExpSpedICMS>());
      break;
    case tbRelMapaResumoFuncao:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoMapaResumoFuncao>());
      break;
    case tbLei12_973_2014:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLei12_973_2014>());
      break;
    case tbSatTipoOperacao:
      TPreencheCombosYK::combo(this, TypeInfo<TSatTipoOperacao>());
      break;
    case tbSatSituacaoNota:
      TPreencheCombosYK::combo(this, TypeInfo<TSatSituacaoNota>());
      break;
    case tbSatTipoIdentificacao:
      TPreencheCombosYK::combo(this, TypeInfo<TSatTipoIdentificacao>());
      break;
    case tbTipoRecolhimentoCampinas:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRecolhimentoCampinas>());
      break;
    case tbOrdenarRelCiap:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdernacaoCiap>());
      break;
    case tbFinalidadeArquivoDeSTDA:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeArquivoDeSTDA>());
      break;
    case tbIndicadorConteudoDeSTDA:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndicadorConteudoDeSTDA>());
      break;
    case tbTipoAcaoLancTroca:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancAcoesTroca>());
      break;
    case tbTipoContaDuplicata:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoContaDuplicata>());
      break;
    case tbTipoResponsavel:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoResponsavel>());
      break;
    case tbIndTipoOp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoIndTipoOp>());
      break;
    case tbFiltroProd:
      // The empty first item can be selected like the others and means that neither choice was
      // made; it pushes "COM produtos" to index 1 and "SEM produtos" to index 2.
      Itens({"", "Lançamentos COM produtos", "Lançamentos SEM produtos"});
      break;
    case tbArquivosIntIcms115:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoArquivoIcms115>());
      break;
    case tbSitImob:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitImob>());
      break;
    case tbRespRetencaoST:
      TPreencheCombosYK::combo(this, TypeInfo<TTRespRetencaoST>());
      break;
    case tbOrigemCredito:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrigemCredito>());
      break;
    case tbNatReceita:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoNatReceita>());
      break;
    case tbTipoEntSaiSer:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEntSaiSer>());
      break;
    case tbIndicadorObra:
      TPreencheCombosYK::combo(this, TypeInfo<TTIndicadorObra>());
      break;
    case tbIncidCPRB:
      TPreencheCombosYK::combo(this, TypeInfo<TTIncidCPRB>());
      break;
    case tbSitDimob:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoSitDimob>());
      break;
    case tbInfCompSped:
      TPreencheCombosYK::combo(this, TypeInfo<TTInfCompSped>());
      break;
    case tbApresDOT:
      TPreencheCombosYK::combo(this, TypeInfo<TTApresDOT>());
      break;
    case tbEnergiaDOT:
      TPreencheCombosYK::combo(this, TypeInfo<TTEnergiaDOT>());
      break;
    case tbDadosISSCuritiba:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDadosISSCuritiba>());
      break;
    case tbLanReinfR2030_R2040:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLanReinfR2030_R2040>());
      break;
    case tbTipoRepasseReinfR2030_40:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRepasseReinfR2030_40>());
      break;
    case tbModeloRelatorioReinf:
      TPreencheCombosYK::combo(this, TypeInfo<TModeloRelatorioReinf>());
      break;
    case tbTipoRelatorioReinf:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelatorioReinf>());
      break;
    case tbTipoTributacaoRecife:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoTributacaoRecife>());
      break;
    case tbTipoFinalidadeECredac:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeECredac>());
      break;
    case tbTipoFinalidadeECredRural:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeECredRural>());
      break;
    case tbTipoPedidoPer:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPedidoPer>());
      break;
    case tbFormalizacaoDComp:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFormalizacaoDComp>());
      break;
    case tbTipoConsumidorFinal:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoConsumidorFinal>());
      break;
    case tbTipoEmpresa1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoEmpresa1900>());
      break;
    case tbTipoValorAjuste1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoValorAjuste1900>());
      break;
    case tbTipoMovimentoPlano1900:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoMovimentoPlano1900>());
      break;
    case tbDataParcelamentoEntrada:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcEntrada>());
      break;
    case tbDataParcelamentoSaida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcSaida>());
      break;
    case tbDataParcelamentoServico:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDataParcServico>());
      break;
    case tbTipoRelDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoRelDRCST>());
      break;
    case tbTipoOrdRelDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdRelDRCST>());
      break;
    case tbTipoOperacaoSaidaDRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOperacaoSaidaDRCST>());
      break;
    case tbPercentualAliqInterna:
      TPreencheCombosYK::combo(this, TypeInfo<TPercentualAliqInterna>());
      break;
    case tbPercentualAliqInterEstadual:
      TPreencheCombosYK::combo(this, TypeInfo<TPercentualAliqInterEstadual>());
      break;
    case tbDocumentArrecadacao:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDocumentArrecadacao>());
      break;
    case tbVinculoParticipante:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoVinculoParticipante>());
      break;
    case tbLancarEm:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancarEm>());
      break;
    case tbAliqSEFSC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoAliqSEFSC>());
      break;
    case tbValorSEFSC:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoValorSEFSC>());
      break;
    case tbTipoCreditoFiscal:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoCreditoFiscal>());
      break;
    case tbTipoICMS:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoICMS>());
      break;
    case tbDRCST2134:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDRCST2134>());
      break;
    case tbTipoOrdRelDRCSTSP:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoOrdRelDRCSTSP>());
      break;
    case tbTipoOperacaoADRCST:
      TPreencheCombosYK::combo(this, TypeInfo<TTTipoOperacaoADRCST>());
      break;
    case tbEscolaridade:
      TPreencheCombosYK::combo(this, TypeInfo<enlace::TTipoEscolaridade>());
      break;
    case tbTipoDebCredAmbos:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoDebCredAmbos>());
      break;
    case tbTipoLancAcaoAjuste:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoLancAcaoAjuste>());
      break;
    case TbTipoUnidadeMedida:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoUnidadeMedida>());
      break;
    case tbFinalidadeD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFinalidadeD500>());
      break;
    case tbFaturamentoD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoFaturamentoD500>());
      break;
    case tbPagamentoD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoPagamentoD500>());
      break;
    case tbModeloD500:
      TPreencheCombosYK::combo(this, TypeInfo<TTipoModeloD500>());
      break;
    // Each type in the width table has its own branch, so only a value outside 0 to 154 comes
    // here. The items and the text then stay as they were.
    default:
      break;
  }
}

// ---- TComboBox_YK_Modelo -----------------------------------------------------------------------

TComboBox_YK_Modelo::TComboBox_YK_Modelo(TComponent* prOwner) : TComboBox_Padrao_YK(prOwner) {
  // Wide enough for the one or two digits of a model. The list is not built here, because the box
  // has no parent yet; SetParent does it.
  SetWidth(Largura(5, 6));
}

void TComboBox_YK_Modelo::SetParent(TWinControl* prParent) {
  // Worked out before the base call, which changes what Parent() returns; afterwards the old state
  // could no longer be told. It is true only when going from no parent to some parent, so moving
  // the box between two panels does not rebuild the list, and taking it off the screen does not
  // either.
  const bool wColocado = Parent() == nullptr && prParent != nullptr;
  TComboBox_Padrao_YK::SetParent(prParent);
  // The list is built with the FTipoLancamento and AceitaVazio in force at this moment, so a
  // creator that wants another list should set them before it sets the parent.
  if (wColocado) SetModelos();
}

void TComboBox_YK_Modelo::SetModelos() {
  switch (FTipoLancamento) {
    case tmNenhum:
      SetItensAmbos();
      break;
    case tmEntrada:
      SetItensEntrada();
      break;
    case tmSaida:
      SetItensSaida();
      break;
    // No models are loaded for this kind, and items already in the list are not removed.
    case tmServico:
      break;
  }
}

// Rebuilds the list from the fixed table of 16 models. With prComSaidas false three are skipped
// and 13 remain; AceitaVazio adds one blank item in front, which moves every model down by one
// index.
void TComboBox_YK_Modelo::Modelos(bool prComSaidas) {
  Items()->Clear();
  if (AceitaVazio()) Items()->Add("");
  for (const char* m : {"1", "2", "4", "6", "7", "8", "9", "10", "11", "13", "21", "22", "28", "29", "55", "57"}) {
    // Copied into a std::string so that the comparisons below look at the characters; == between
    // two const char* would compare addresses.
    const std::string wModelo = m;
    // Models 2, 4 and 13 are only issued, never received.
    if (!prComSaidas && (wModelo == "2" || wModelo == "4" || wModelo == "13")) continue;
    Items()->Add(wModelo);
  }
}

// Loads the same list as SetItensSaida: the full table already holds the models that can be
// received, so only SetItensEntrada has to leave some out.
void TComboBox_YK_Modelo::SetItensAmbos() { Modelos(true); }
void TComboBox_YK_Modelo::SetItensEntrada() { Modelos(false); }
void TComboBox_YK_Modelo::SetItensSaida() { Modelos(true); }

// Reads the text, not the selected position, so a typed number works as well as a chosen one: " 55
// " gives 55. It does not look at the list, so "99" gives 99 here; refusing it is the work of the
// check on leaving the box.
int TComboBox_YK_Modelo::GetModelo() const {
  const std::string wTexto = Trim(Text());
  // Blank, or nothing but spaces, means no model and gives 0 instead of an error.
  if (wTexto.empty()) return 0;
  int wModelo = 0;
  // Text such as "5A" ends in an exception that quotes it, so callers never mistake unreadable
  // text for the 0 that stands for an empty box.
  if (!TryStrToInt(wTexto, wModelo)) throw Exception("Modelo de documento inválido: \"" + wTexto + "\".");
  return wModelo;
}

// A blank box reads as "0", in line with the 0 of GetModelo. Any other text comes back as it is,
// with its outer spaces: " 55" stays " 55", since Trim is used only for the test.
std::string TComboBox_YK_Modelo::GetText() const { return Trim(Text()).empty() ? "0" : Text(); }

}  // namespace escrita
