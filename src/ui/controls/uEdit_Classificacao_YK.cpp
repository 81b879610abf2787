/*
 * Checks a dotted classification against the quadro rows of the declaration that the master edit's
 * type selects. Search takes the typed classification and the one above it, has the type mapped to
 * a table manager, a label for messages and a form of query, and then judges the rows that come
 * back. The key filter and TypeText shape the text beforehand, judging a dot by what the box
 * already holds. Each manager lives for a single Search, owned by a component local to it.
 */
#include "ui/controls/uEdit_Classificacao_YK.h"

#include <memory>

#include "assessment/config/uOKA_BASE_TCONFDACONQ.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "core/uYKTypes.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

namespace uEdit_Classificacao_YK_ {

// How the quadro table of a declaration is asked for classifications.
enum TFormaConsulta { fcFederal, fcEstadual, fcDacon };

struct TQuadroDeclaracao {
  TConfiguracaoQuadrosPadraoMGR* Mgr = nullptr;  // nullptr: the type has no quadro table
  // Completes the duplicate message after "outro", as in "outro quadro do IPI!".
  const char* Nome = "";
  // Search casts Mgr by this value without a runtime check, so an fcEstadual entry must create a
  // TOKA_ESTADOS_TCONFGIAQPADRAOMGR or a descendant, and an fcDacon entry a
  // TOKA_BASE_TCONFDACONQMGR.
  TFormaConsulta Forma = fcFederal;
  // When set, a dotted classification for which the query finds no row is refused; when not set,
  // an empty answer passes.
  bool ExigeTitulo = false;
};

// The quadro table of the master's type, bound read-only and owned by prOwner.
TQuadroDeclaracao QuadroDaDeclaracao(TTypeCodeYK prTipo, TComponent* prOwner) {
  switch (prTipo) {
    case tcConfIPIQuadro:
      return {TOKA_BASE_TCONFIPIQMGR::CreateMgr(prOwner, false), "quadro do IPI", fcFederal, true};
    case tcConfIRLPQuadro:
      return {TOKA_BASE_TCONFIRLPQMGR::CreateMgr(prOwner, false), "quadro do IR/CSLL", fcFederal, true};
    case tcConfDIMEQuadro:
    case tcConfDIMECampoQ12:
    case tcConfDIMECampoQ46:
      return {TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(prOwner, false), "Quadro da Dime", fcEstadual, true};
    case tcConfCIAPQuadro:
      return {TOKA_BASE_TCONFCIAPQMGR::CreateMgr(prOwner, false), "quadro do CIAP", fcFederal, true};
    case tcConfICMSSPEDQuadro:
      return {TOKA_BASE_TCONFICMSSPEDQMGR::CreateMgr(prOwner, false), "quadro do Sped fiscal", fcFederal, false};
    case tcConfDACONQuadro:
      return {TOKA_BASE_TCONFDACONQMGR::CreateMgr(prOwner, false), "quadro do Dacon", fcDacon, false};
    case tcConfGIASPQuadro:
      return {TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(prOwner, false), "Quadro da GIA SP", fcEstadual, false};
    case tcConfGIAESQuadro:
      return {TOKA_ESTADOS_TCONFGIAQESMGR::CreateMGR(prOwner, false), "Quadro da GIA ES", fcEstadual, false};
    case tcConfGIAMGQuadro:
      return {TOKA_ESTADOS_TCONFGIAQMGMGR::CreateMGR(prOwner, false), "Quadro da GIA MG", fcEstadual, false};
    case tcConfGIAPRQuadro:
      return {TOKA_ESTADOS_TCONFGIAPRQMGR::CreateMgr(prOwner, false), "Quadro da GIA PR", fcEstadual, false};
    case tcConfGIAROQuadro:
      return {TOKA_ESTADOS_TCONFGIAROQMGR::CreateMgr(prOwner, false), "Quadro da GIA RO", fcEstadual, false};
    case tcConfDASNQuadro:
      return {TOKA_BASE_TCONFDASNQMGR::CreateMgr(prOwner, false), "quadro do DASN", fcFederal, false};
    case tcConfBLOCOPQuadro:
      return {TOKA_BASE_TCONFBLOCOPQMGR::CreateMgr(prOwner, false), "quadro do bloco ^P", fcFederal, false};
    case tcConfDAMEFQuadro:
      return {TOKA_BASE_TCONFDAMEFQMGR::CreateMgr(prOwner, false), "quadro do Damef", fcFederal, true};
    case tcConfDOTQuadro:
      return {TOKA_BASE_TCONFDOTQMGR::CreateMgr(prOwner, false), "quadro do Dot", fcFederal, false};
    case tcConfDFCQuadro:
      return {TOKA_BASE_TCONFDFCQMGR::CreateMgr(prOwner, false), "quadro do DFC", fcFederal, false};
    case tcConfGIADFQuadro:
      return {TOKA_ESTADOS_TCONFGIADFQMGR::CreateMgr(prOwner, false), "Quadro da GIA DF", fcEstadual, false};
    case tcConfGIASTQuadro:
      return {TOKA_BASE_TCONFGIASTQMGR::CreateMgr(prOwner, false), "Quadro da GIA ST", fcFederal, false};
    case tcConfQuadrosDeclan:
      return {TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(prOwner, false), "quadro da Declan - RJ", fcFederal, false};
    case tcConfGIATOQuadro:
      // The Tocantins quadros have no class of their own: the state base over their table.
      return {CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQPADRAOMGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFGIATOQ", false)),
              "Quadro da GIA TO", fcEstadual, false};
    default:
      return {};
  }
}

// A missing edit, a blank text and a text that is not a number all give 0, so callers cannot tell
// them apart.
int CodigoDoEdit(const TEdit_Codigo_Search_KVT* prEdit) {
  return prEdit ? StrToIntDef(Trim(prEdit->Text()), 0) : 0;
}

}  // namespace uEdit_Classificacao_YK_

TEdit_Classificacao_YK::TEdit_Classificacao_YK(TComponent* prOwner) : TEdit_String_Search(prOwner) { Mascara(); }

void TEdit_Classificacao_YK::Mascara() {
  Clear();
  SetWidth(TComboBox_Padrao_KVT::Largura(10, 6));
}

void TEdit_Classificacao_YK::SetClassificacao(const std::string& prValor) {
  Mascara();
  SetText(prValor);
}

std::string TEdit_Classificacao_YK::getClassificacao() const {
  const std::string t = Text();
  // Without a blank, find gives npos and substr keeps the whole text. "01.02. Receita" is cut to
  // "01.02." and then loses its final dot, giving "01.02"; a text that starts with a blank gives
  // "".
  std::string w = t.substr(0, t.find(' '));
  if (!w.empty() && w.back() == '.') w.pop_back();
  return w;
}

std::string TEdit_Classificacao_YK::GetClassificacaoAnterior() const {
  const std::string t = Text();
  // Two backward scans: first over trailing blanks and dots, then over the last part; the
  // separator before that part is dropped too. For "01.02.03" i stops at 6 and the first 5
  // characters, "01.02", are returned; "01" runs down to 0 and has nothing above it.
  size_t i = t.size();
  auto Separador = [&](size_t p) { return t[p] == ' ' || t[p] == '.'; };
  while (i > 0 && Separador(i - 1)) --i;
  while (i > 0 && !Separador(i - 1)) --i;
  return i > 0 ? t.substr(0, i - 1) : std::string();
}

void TEdit_Classificacao_YK::KeyPress(char32_t& prKey) {
  if (prKey == U'.') {
    const std::string t = Trim(Text());
    // The test looks at the end of the whole trimmed text: after "01" a dot passes, after "01." it
    // is discarded.
    if (t.empty() || t.back() == '.') prKey = 0;
    return;
  }
  // Let through before the range tests, which would discard it as neither digit nor letter.
  if (prKey == VK_BACK) return;
  const bool wDigito = prKey >= U'0' && prKey <= U'9';
  // Letters only: the six signs between Z and a are no part of a classification.
  const bool wLetra = (prKey >= U'A' && prKey <= U'Z') || (prKey >= U'a' && prKey <= U'z');
  if (!wDigito && !wLetra) prKey = 0;
}

bool TEdit_Classificacao_YK::TypeText(const std::string& prText) {
  bool wAceito = true;
  // NextUtf8Char moves p on. Characters go in one at a time because the dot rule in KeyPress reads
  // what the box already holds: typing "01..02" into an empty box leaves "01.02", since the second
  // dot finds one before it.
  for (size_t p = 0; p < prText.size();) {
    char32_t wTecla = NextUtf8Char(prText, p);
    KeyPress(wTecla);
    // A discarded character does not count as a refusal; the result turns false only when the base
    // edit refuses one.
    if (wTecla == 0) continue;
    std::string wCaracter;
    AppendUtf8(wCaracter, wTecla);
    // The base call stands first so that it still runs after an earlier refusal; with the operands
    // swapped, && would skip the remaining characters.
    wAceito = TEdit_String_Search::TypeText(wCaracter) && wAceito;
  }
  return wAceito;
}

void TEdit_Classificacao_YK::Search() {
  using namespace uEdit_Classificacao_YK_;
  TEdit_String_Search::Search();
  // Each check judges the text anew (a text typed again unchanged clears no mark by itself).
  SetInconsistente(false);
  // A missing master, or one of another class, ends the search here with the mark already cleared.
  auto* wMaster = dynamic_cast<TEdit_Codigo_Search_YK*>(EditMaster());
  if (wMaster == nullptr) return;
  const TTypeCodeYK wTipo = wMaster->TipoCodigoYK();
  const std::string wAnterior = GetClassificacaoAnterior();
  const std::string wAtual = getClassificacao();
  const int wCodigo = CodigoDoEdit(wMaster);

  // Owns the manager created below, so each return path frees it.
  std::unique_ptr<TComponent> wDono(new TComponent(nullptr));
  const TQuadroDeclaracao q = QuadroDaDeclaracao(wTipo, wDono.get());
  if (q.Mgr == nullptr) return;
  switch (q.Forma) {
    case fcEstadual:
      // The qualified name fixes which class's query runs, whatever override the created manager
      // may have.
      static_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR*>(q.Mgr)->TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetConsultaEdit_classificacao(
          wAnterior, wAtual, wCodigo);
      break;
    case fcDacon:
      // Scoped by the configuration of the master's own master; the quadro being edited is left
      // out, so re-saving it with its own classification passes.
      static_cast<TOKA_BASE_TCONFDACONQMGR*>(q.Mgr)->GetConsultaEdit_classificacao(
          wAnterior, wAtual, CodigoDoEdit(wMaster->EditMaster()), wCodigo);
      break;
    case fcFederal:
      q.Mgr->TConfiguracaoQuadrosPadraoMGR::GetConsultaEdit_classificacao(wAnterior, wAtual, wCodigo);
      break;
  }
  // With no rows nothing can clash and only the title rule remains: for the IPI, "01.02" is then
  // refused, while "01" needs no title above it.
  if (q.Mgr->IsEmpty()) {
    if (q.ExigeTitulo && Text().find('.') != std::string::npos)
      pInconsistencia("Não existe quadro do tipo título para este quadro subordinado!");
    return;
  }
  for (q.Mgr->First(); !q.Mgr->Eof(); q.Mgr->Next()) {
    // Only an exact match, case included, is a clash: a row holding "01" passes when "01.02" was
    // typed. The first clash ends the walk.
    if (Trim(q.Mgr->FieldByName("BDCLASSIFICACAO").AsString()) == wAtual) {
      pInconsistencia(std::string("Classificação já cadastrada em outro ") + q.Nome + "!");
      break;
    }
  }
}

}  // namespace escrita
