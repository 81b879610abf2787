// Confirmations of unattended runs (client-file integration, scheduler, capture service): each
// inconsistency of the run is traced to its node and row (the node by its caption, the row by its
// key values), classified by the node's class, and recorded with the document and the file it
// concerns.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uSessaoImportacaoPadraoKVT.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uConfirmacaoNotasAutomaticas_ {

// Raised by Rastreia when more than seven leading key columns exist in the node, or none where the
// caller does not accept that.
constexpr const char* cMsgCampos = "TUtilImportacao_Padrao_Treeview.ConfirmarNotasTrovo: Número de campos no índice incompatível";
constexpr const char* cMsgMovimento = "TUtilImportacao_Padrao_YK_Treeview.ConfirmarNotasTrovo: tipo de movimento não tratado!";

// Maps a node's class name to its movement code, on which both confirmations switch. Several
// classes may share a code, such as the four adjustment classes under 16. The match is on the
// exact name, so a derived class needs its own entry; without one Rastreia returns false for an
// importer's node and raises for other nodes.
const std::map<std::string, int>& TabelaMovimentos() {
  static const std::map<std::string, int> w = {
      {"TLancamentoEntradaMGR", 1}, {"TLancamentoSaidaMGR", 2}, {"TTERCEIROMGR", 4},
      {"TOKA_EMP_TMOVPROSAIMGR", 5}, {"TOKA_EMP_TMOVPROENTMGR", 6}, {"TMovParEntMGR", 7}, {"TMovParSaiMGR", 8},
      {"TCADPRO_VINCMGR", 9}, {"TLancamentoServicoMGR", 10}, {"TOKA_EMP_TAJUICMSE116MGR", 11},
      {"TOKA_EMP_TREDZMGR", 12}, {"TOKA_EMP_TC500MGR", 13}, {"TOKA_EMP_TD500MGR", 15},
      {"TOKA_EMP_TAJUICMSE111MGR", 16}, {"TOKA_EMP_TAJUICMSE112MGR", 16}, {"TOKA_EMP_TAJUICMSE113MGR", 16},
      {"TOKA_EMP_TAJUICMSE115MGR", 16}, {"TOKA_EMP_TAJUICMSSTE220MGR", 17}, {"TOKA_EMP_TAJUICMSSTE230MGR", 17},
      {"TOKA_EMP_TAJUICMSSTE240MGR", 17}, {"TOKA_EMP_TAJUICMSSTE250MGR", 17}, {"TOKA_EMP_TAJUICMSSTE316MGR", 18},
      {"TOKA_EMP_TMOVK200MGR", 22}, {"TOKA_EMP_TMOVK210MGR", 22}, {"TOKA_EMP_TMOVESTOQUEK220MGR", 22},
      {"TOKA_EMP_TMOVK230_K250MGR", 22}, {"TOKA_EMP_TMOVK260MGR", 22}, {"TOKA_EMP_TMOVK270MGR", 22},
      {"TOKA_EMP_TMOVK280MGR", 22}, {"TOKA_EMP_TMOVK290MGR", 22}, {"TOKA_EMP_TMOVOPECARTAOMGR", 23},
      {"TOKA_EMP_TMOVOPECARTAO1601MGR", 23}, {"TOKA_EMP_TMOVCOMBMGR", 24}, {"TNaturezaOperacaoMGR", 25},
      {"TUnidadeMedidaMGR", 26}, {"TOKA_BASE_TCADINFCOMMGR", 27}, {"TObservacaoMGR", 28},
      {"TOKA_BASE_TEQUIPASATMGR", 29}, {"TOKA_BASE_TCADMAQMRCMGR", 30}, {"TOKA_EMP_TMOVINVMGR", 32},
      {"TOKA_EMP_TCADTANQUEMGR", 33}, {"TOKA_EMP_TCADBOMBAMGR", 34}, {"TOKA_EMP_TCADBICOMGR", 35},
      {"TOKA_EMP_TMOVAJU1921MGR", 36}, {"TOKA_EMP_TMOVAJU1926MGR", 36}, {"TOKA_EMP_TMOVK300MGR", 37},
      {"TEmpresas_BemMGR", 38}};
  return w;
}

// Classes whose inconsistencies belong to the SPED file of the run.
bool ClasseDoArquivoSped(std::string_view prClasse) {
  // Consulted only in the default branch of the two switches, so a class whose code has its own
  // case gains nothing from being listed here.
  static const char* const w[] = {
      "TOKA_EMP_TMOVOPECARTAOMGR", "TOKA_EMP_TREDZMGR", "TOKA_EMP_TMOVCOMBMGR", "TNaturezaOperacaoMGR",
      "TUnidadeMedidaMGR", "TOKA_BASE_TCADINFCOMMGR", "TObservacaoMGR", "TOKA_BASE_TEQUIPASATMGR",
      "TOKA_BASE_TCADMAQMRCMGR", "TOKA_EMP_TMOVINVMGR", "TOKA_EMP_TCADTANQUEMGR", "TOKA_EMP_TCADBOMBAMGR",
      "TOKA_EMP_TCADBICOMGR", "TOKA_EMP_TAJUICMSSTE220MGR", "TOKA_EMP_TAJUICMSSTE250MGR",
      "TOKA_EMP_TMOVAJU1921MGR", "TOKA_EMP_TMOVAJU1926MGR", "TOKA_EMP_TMOVOPECARTAO1601MGR",
      "TOKA_EMP_TMOVK200MGR", "TOKA_EMP_TMOVK210MGR", "TOKA_EMP_TMOVESTOQUEK220MGR"};
  for (const char* c : w)
    if (prClasse == c) return true;
  return false;
}

// The importer that created a node, when it is a text-file importer.
TImportacao_Padrao_MGR* DonoImportador(TDAOFactory* prDAO) {
  return prDAO ? dynamic_cast<TImportacao_Padrao_MGR*>(prDAO->Owner()) : nullptr;
}

// First file of the importer that owns the node, provided that importer is of the given class. An
// empty result means "not known from here" and lets the callers try another source.
std::string ArquivoDono(TDAOFactory* prDAO, const char* prClasseDono) {
  TImportacao_Padrao_MGR* w = DonoImportador(prDAO);
  if (!w || !w->InheritsFrom(prClasseDono) || w->FArquivo.FFileList.empty()) return {};
  return w->FArquivo.FFileList.front();
}

// Fallback code of a node by its importer, then by its class (-1: unknown; -2: accepted without code).
int CodigoFallback(TDAOFactory* prDAO, bool prAceitaExportacao) {
  // The importer's class is tested before the node's own, so a product node gives 0 under the
  // product importer. Under an importer not named here, codes 5, 6 and 7 count as unknown:
  // TOKA_EMP_TMOVPROSAIMGR maps to 5 and ends as -1, while a node of code 8 keeps its 8.
  TImportacao_Padrao_MGR* wDono = DonoImportador(prDAO);
  if (wDono) {
    if (wDono->InheritsFrom("TImportacaoTerceiroDBMGR")) return 4;
    if (wDono->InheritsFrom("TImportacaoLancamentoEntradaMGR")) return 1;
    if (wDono->InheritsFrom("TImportacaoLancamentoSaidaMGR")) return 2;
    if (wDono->InheritsFrom("TImportacaoLancamentoProdutoMGR") || wDono->InheritsFrom("TImportacaoDuplicatasMGR"))
      return 0;
  }
  const int w = TUtilImportacao_Padrao_YK_Treeview::CodigoMovimento(prDAO);
  if (w >= 0 && w != 5 && w != 6 && w != 7) return w;
  if (prAceitaExportacao && prDAO->ClassName() == "TOKA_EMP_TMOVEXPMGR") return -2;
  return -1;
}

// What an inconsistency tells of its document.
struct TDocumento {
  std::string Arquivo;
  TDateTime Data;
  int64_t Numero = 0;  // an NFS-e number reaches 15 digits (year and sequence)
  std::string Serie;
  std::string NomeTer;
  int CodTer = 0;
  // Read by the client-file confirmation only: while false, the movement column is written as null
  // whatever Movimento holds. The scheduler's confirmation writes Movimento in any case.
  bool TemMovimento = false;
  int Movimento = 0;
};

// The node and row an item is traced to.
struct TRastreio {
  TDAOFactory* Nodo = nullptr;
  // Stays empty when the key has no column in the node; CabecalhoSessao then restricts by session
  // alone.
  TTextoSQL Condicao;
  int Codigo = 0;
};

}  // namespace uConfirmacaoNotasAutomaticas_

using namespace uConfirmacaoNotasAutomaticas_;

int TUtilImportacao_Padrao_YK_Treeview::CodigoMovimento(const TDAOFactory* prDAO) {
  if (!prDAO) return -1;
  auto i = TabelaMovimentos().find(std::string(prDAO->ClassName()));
  return i == TabelaMovimentos().end() ? -1 : i->second;
}

// Writes a key value in the SQL form of the column's type, as told by the node's field and not by
// the variant. A column type outside the cases raises instead of giving a condition in a doubtful
// format.
void TUtilImportacao_Padrao_YK_Treeview::valorCampoParaWhere(TTextoSQL& prSQL, const TField& prCampo,
                                                             const Variant& prValor) {
  if (prValor.IsNull()) {
    prSQL << "null";
    return;
  }
  switch (prCampo.DataType()) {
    case ftString:
    case ftMemo:
    case ftBlob: prSQL.Literal(prValor.AsString()); return;
    case ftSmallint:
    case ftInteger:
    case ftLargeint: prSQL.Inteiro(prValor.AsInt64()); return;
    case ftFloat:
    case ftCurrency: prSQL << prValor.AsCurrency(); return;
    case ftDate:
    case ftDateTime: prSQL.Data(prValor.AsDateTime()); return;
    default: throw Exception("TUtilImportacao_Padrao_Treeview.ConfirmarNotasTrovo.valorCampoParaWhere: valor não tratado!");
  }
}

// Counts the key columns the node has from the first on, stopping at the first one missing. For a
// key A, B, C and a node with A and C the result is 1, not 2: Rastreia takes the columns by index
// from 0 to the count, so a gap must end it.
int TUtilImportacao_Padrao_YK_Treeview::nrCamposRegistroMestre(const TListaPK& prListaPK, TDAOFactory* prDAO) {
  int n = 0;
  for (const TCampoPK& c : prListaPK.Campos()) {
    if (!prDAO->FindField(c.FCampo)) break;
    ++n;
  }
  return n;
}

namespace uConfirmacaoNotasAutomaticas_ {

// Traces an item: its node by caption, the row by the leading key columns the node has (positioned
// and written as a condition). prSemChaveAceito: a key of no column present traces the node without
// condition (scheduler); otherwise it raises.
bool Rastreia(const TItemInconsistencia& prItem, const std::vector<TDAOFactory*>& prNodos, bool prSemChaveAceito,
              TRastreio& prRastreio) {
  // An item without a key cannot be traced to a row; the caller then records it through
  // SemRastreio.
  if (prItem.FListaPK.IsEmpty() || prNodos.empty()) return false;
  TDAOFactory* wNodo = nullptr;
  for (TDAOFactory* d : prNodos)
    if (d && d->GetDescricaoTreeViewImportacao() == prItem.FDescricaoNodo) {
      wNodo = d;
      break;
    }
  // An item added outside the nodes' checks names no node: the first node that holds its row.
  if (!wNodo && prItem.FDescricaoNodo.empty())
    for (TDAOFactory* d : prNodos) {
      if (!d) continue;
      const int k = TUtilImportacao_Padrao_YK_Treeview::nrCamposRegistroMestre(prItem.FListaPK, d);
      // Here the whole key must exist in the node. With no caption to go by, a match on part of
      // the key could pick a row of an unrelated node.
      if (k == 0 || k != prItem.FListaPK.Count()) continue;
      std::string wCampos;
      std::vector<Variant> wValores;
      for (const TCampoPK& c : prItem.FListaPK.Campos()) {
        wCampos += (wCampos.empty() ? "" : ";") + c.FCampo;
        wValores.push_back(c.FValor);
      }
      if (d->SearchKey(wCampos, wValores)) {
        wNodo = d;
        break;
      }
    }
  if (!wNodo) return false;
  const int n = TUtilImportacao_Padrao_YK_Treeview::nrCamposRegistroMestre(prItem.FListaPK, wNodo);
  // A node found by its caption may match on a leading part of the key. None of the key's columns
  // present is accepted only when the caller says so.
  if (n > 7 || (n == 0 && !prSemChaveAceito)) throw Exception(cMsgCampos);
  prRastreio.Nodo = wNodo;
  if (n > 0) {
    std::string wCampos;
    std::vector<Variant> wValores;
    TTextoSQL& w = prRastreio.Condicao;
    // The brackets depend on the column count: one column gives the form (A = 1), two give ((A =
    // 1) and (B = 2)). The result is a single bracketed term, so CabecalhoSessao can append it
    // after its session test with a plain "and".
    if (n == 1) w << "(";
    else w << "((";
    for (int i = 0; i < n; ++i) {
      const TCampoPK& c = prItem.FListaPK.Campos()[i];
      wCampos += (i ? ";" : "") + c.FCampo;
      wValores.push_back(c.FValor);
      if (i) w << ") and (";
      w.Identificador(c.FCampo) << " = ";
      TUtilImportacao_Padrao_YK_Treeview::valorCampoParaWhere(w, *wNodo->FindField(c.FCampo), c.FValor);
    }
    if (n == 1) w << ")";
    else w << "))";
    // Positions the node on the row. DoRegistro, CampoTexto and DadosAjuste read the current row
    // later, so they depend on this step.
    wNodo->SearchKey(wCampos, wValores);
  }
  prRastreio.Codigo = TUtilImportacao_Padrao_YK_Treeview::CodigoMovimento(wNodo);
  // A node of a text-file importer that records no kind of movement (a SPED run's daily summaries,
  // D400/D411 rows...) or of a standard-layout import (other documents) classifies nothing: its item
  // is recorded as one that names no row.
  if (prRastreio.Codigo < 0 && (DonoImportador(wNodo) || dynamic_cast<TSessaoImportacaoPadraoKVT*>(wNodo->Owner())))
    return false;
  // Reached only by a node of neither kind of importer: a class missing from TabelaMovimentos
  // stops the confirmation here.
  if (prRastreio.Codigo < 0) throw Exception(cMsgMovimento);
  return true;
}

// The first staged header of the node's session (restricted by the key condition).
bool CabecalhoSessao(TDAOFactory* prDAO, int prSessao, const TTextoSQL& prCondicao, TDocumento& prDoc,
                     std::string& prChaveNFe, bool prComParticipante) {
  // Reads the header from the session's table and not from the node, as staged rows are looked up
  // where they wait. The indexes of r below follow the order of the columns in this list, so both
  // must change together.
  TTextoSQL w("SELECT first 1 BDDATAEMISSAO, BDNUMDOCINI, BDSERIE, BDCHAVENFE, BDNOMETER, BDCODTER FROM ");
  w.Identificador(TDAOFactory::NomeTabelaSessao(prDAO->GetTableNamePhysicist())) << " where (bdsessao = " << prSessao << ")";
  if (!prCondicao.Vazio()) w << " and " << prCondicao;
  const auto wLinhas = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  // No staged header: prDoc and prChaveNFe keep what they had, which for the callers here is their
  // empty defaults.
  if (wLinhas.empty()) return false;
  const auto& r = wLinhas.front();
  prDoc.Data = r[0].IsNull() ? TDateTime() : r[0].AsDateTime();
  prDoc.Numero = r[1].AsInt64Def();
  prDoc.Serie = r[2].AsStringDef();
  prChaveNFe = r[3].AsStringDef();
  if (prComParticipante) {
    prDoc.NomeTer = r[4].AsStringDef();
    prDoc.CodTer = static_cast<int>(r[5].AsInt64Def());
  }
  return true;
}

// Takes the document data from the node's current row, so the node must already be positioned.
// Date, number and series are read as columns the node must have; the participant's name and code
// are skipped when it lacks them.
void DoRegistro(TDAOFactory* prDAO, TDocumento& prDoc, bool prComParticipante) {
  prDoc.Data = prDAO->FieldByName("BDDATAEMISSAO").AsDateTime();
  prDoc.Numero = prDAO->FieldByName("BDNUMDOCINI").AsLargeInt();
  prDoc.Serie = prDAO->FieldByName("BDSERIE").AsString();
  if (prComParticipante) {
    if (TField* f = prDAO->FindField("BDNOMETER")) prDoc.NomeTer = f->AsString();
    if (TField* f = prDAO->FindField("BDCODTER")) prDoc.CodTer = f->AsInteger();
  }
}

// A column the node does not have reads as empty text, which lets one piece of code serve nodes of
// different layouts.
std::string CampoTexto(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO->FindField(prCampo);
  return f ? f->AsString() : std::string();
}

// Number and series of an adjustment row by its class.
void DadosAjuste(TDAOFactory* prDAO, TDocumento& prDoc) {
  // The classes keep their number and series under different columns, hence the table by class.
  // Class E115 has no series column and leaves it empty. The number passes through a text
  // conversion with default 0, so a value such as "12A" gives 0 and the confirmations treat the
  // document as unnumbered or number 0.
  const std::string_view c = prDAO->ClassName();
  const char* wNum = nullptr;
  const char* wSerie = nullptr;
  if (c == "TOKA_EMP_TAJUICMSE111MGR") wNum = "BDCODAJUICMS", wSerie = "BDORDEME111220";
  else if (c == "TOKA_EMP_TAJUICMSE112MGR") wNum = "BDNRPROC", wSerie = "BDORDEME112230";
  else if (c == "TOKA_EMP_TAJUICMSE113MGR") wNum = "BDNUMDOC", wSerie = "BDSERIE";
  else if (c == "TOKA_EMP_TAJUICMSE115MGR") wNum = "BDORDEME115";
  else if (c == "TOKA_EMP_TAJUICMSE116MGR") wNum = "BDORDEME116250", wSerie = "BDNRPROC";
  if (wNum) prDoc.Numero = StrToInt64Def(CampoTexto(prDAO, wNum), 0);
  if (wSerie) prDoc.Serie = CampoTexto(prDAO, wSerie);
}

// The header of a product-line node: the staged header query (exit lines whose header is staged:
// date, number, series) or the header's current row. 0: none; 1: staged; 2: from the row.
int CabecalhoDosItens(TDAOFactory* prItens, int prCodigo, TDocumento& prDoc) {
  // Only a node that knows its header node can answer; otherwise 0 is returned and prDoc is left
  // untouched.
  auto* wItens = dynamic_cast<TDAOFactoryLancamento_YKMGR*>(prItens);
  TDAOFactory* wCab = wItens ? static_cast<TDAOFactory*>(wItens->GetDaoLancamentoPadrao()) : nullptr;
  if (!wCab) return 0;
  // Only exit lines (code 5) use the staged query, and they do so without a key condition. Entry
  // lines (code 6) read the header's current row even when the header is staged.
  if (prCodigo == 5 && wCab->GetHugeFileForTpIntegracao()) {
    std::string wChave;
    CabecalhoSessao(wCab, prItens->GetSessaoImp(), TTextoSQL(), prDoc, wChave, false);
    return 1;
  }
  DoRegistro(wCab, prDoc, false);
  return 2;
}

// An item not traced to a row: the file of the last node created by an importer, and the fallback
// code of the last such node that has one (prAceitaExportacao: export nodes pass without code). A
// node that records no kind of movement (an importer's work managers: a SPED run's daily summaries,
// D400/D411 rows...) leaves the item's movement as it was: the item is still recorded under the file.
void SemRastreio(const std::vector<TDAOFactory*>& prNodos, bool prAceitaExportacao, TDocumento& prDoc) {
  for (TDAOFactory* n : prNodos) {
    TImportacao_Padrao_MGR* wDono = DonoImportador(n);
    if (!wDono) continue;
    // Set again for each importer-owned node, so the last one decides, even if its file list is
    // empty. It comes before the code test on purpose: a node without a code still supplies the
    // file.
    prDoc.Arquivo = wDono->FArquivo.FFileList.empty() ? std::string() : wDono->FArquivo.FFileList.front();
    const int wCodigo = CodigoFallback(n, prAceitaExportacao);
    if (wCodigo == -1) continue;
    // The accepted but uncoded -2 of an export node is turned into 0, so no negative number
    // reaches the database.
    prDoc.Movimento = wCodigo < 0 ? 0 : wCodigo;
  }
}

// The category of an item: 1 for a repeated row, else by severity.
int Categoria(const TItemInconsistencia& prItem) {
  // Repetition outranks severity: a duplicated row flagged tiAtencao gives 1, not 3. A severity
  // other than the two listed counts as 2.
  if (prItem.FCategoria == ciRegistroDuplicado) return 1;
  switch (prItem.FTipo) {
    case tiAtencao: return 3;
    case tiInformativo: return 4;
    default: return 2;
  }
}

// Cuts at the last separator of either style, so "notas/a.xml" and "notas\a.xml" both give
// "a.xml". A name without a separator comes back whole.
std::string SemPasta(const std::string& prArquivo) {
  const size_t p = prArquivo.find_last_of("/\\");
  return p == std::string::npos ? prArquivo : prArquivo.substr(p + 1);
}

}  // namespace uConfirmacaoNotasAutomaticas_

// The run's view of its facade: files, document type, kinds and context.
namespace uConfirmacaoNotasAutomaticas_ {

struct TVisaoExecucao {
  // Null when the run has no facade of this class. The callers then fill the other members from
  // the utility's own fields or from defaults.
  const TImportacaoPadraoKVT* Facade = nullptr;
  TTipoDocumentoXML TipoDoc = tdNFe;
  TTipoImportacaoAutomatica TipoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro Parceiro = TipNenhum;
  TContextoImportacao Contexto;

  // The path of the file whose document has that access key ("" when none).
  std::string ArquivoDaChave(const std::string& prChave, bool prRegraSped, std::string& prArquivo) const {
    // The answer goes both into prArquivo and into the return value. When no entry matches,
    // prArquivo keeps its former value, unless prRegraSped lets the SPED name replace it.
    if (!Facade) return prArquivo;
    for (const TArquivoDiretorio& a : Facade->FDiretorioArquivos) {
      if (a.FDados && a.FDados->wChaveNFE_cte == prChave) return prArquivo = a.FDados->wcaminho;
      // Applied after an entry that did not match, so a document found by its key keeps its own
      // path even in a SPED run. With an empty directory list the rule is not applied at all.
      if (prRegraSped) RegraSped(prArquivo);
    }
    return prArquivo;
  }
  void RegraSped(std::string& prArquivo) const {
    if (TipoDoc == tdSpedFiscal) prArquivo = Contexto.WP_NOMEARQUIVOSPED;
  }
};

}  // namespace uConfirmacaoNotasAutomaticas_

// Records the run's inconsistencies under the file rows of a client's batch. Each item is traced
// to a node, its document data and file are gathered by movement code, and the file's BDORDEM is
// looked up to key the inserted row. The inserts, and the deletions of a maintenance run, share
// one transaction that is committed after the last item. Items whose file is not in the batch are
// kept in FInconsistenciasSemArquivo.
void TUtilImportacao_Padrao_YK_Treeview::confirmaNotasIntegracaoArquivosClientes() {
  TUtilImportacao_Padrao_Treeview::confirmaNotasIntegracaoArquivosClientes();
  FInconsistenciasSemArquivo.clear();
  FListaInconsistentesParceiros.clear();
  TVisaoExecucao v;
  v.Facade = dynamic_cast<const TImportacaoPadraoKVT*>(FImportacaoPadrao);
  v.TipoDoc = v.Facade ? v.Facade->FTipoDocPulvo : tdNFe;
  v.TipoAutomatica = v.Facade ? v.Facade->FTipoImportacaoAutomatica : FTipoImportacaoAutomatica;
  v.Parceiro = v.Facade ? v.Facade->FTipoParceiro : FTipoParceiro;
  v.Contexto = v.Facade ? v.Facade->FContexto : FContexto;
  const std::vector<TDAOFactory*>& wNodos = FListaDAO;

  int wEmp = v.Contexto.CodEmpIntegracaoArquivos;
  int wLote = v.Contexto.LoteIntegracaoArquivos;
  // A maintenance run repeats an existing batch, so its company and batch numbers replace those of
  // the context.
  const bool wManutencao = FLoteManutencao > 0;
  if (wManutencao) {
    wEmp = FCodEmpManutencao;
    wLote = FLoteManutencao;
  }
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  TEscopoTransacao wTransacao(wCon);
  // Removes what the batch already holds for the files run again; otherwise their inconsistencies
  // would be stored twice. A file is matched by its first or its new path, as the lookup before
  // the insert also does.
  if (wManutencao && v.Facade)
    for (const TArquivoDiretorio& a : v.Facade->FDiretorioArquivos) {
      const std::string wArq = a.FDados ? a.FDados->wcaminho : a.FTexto;
      TTextoSQL w("DELETE FROM TINTEGRACAO_ARQ_CLIENTE_INCONS I WHERE I.BDCODEMP = ");
      w << wEmp << " AND I.BDORDEM IN (SELECT A.BDORDEM FROM TINTEGRACAO_ARQ_CLIENTE A WHERE A.BDCODEMP = " << wEmp
        << " AND (A.BDCAMINHO = ";
      w.Literal(wArq) << " OR A.BDNOVOCAMINHO = ";
      w.Literal(wArq) << ") AND A.BDLOTE = " << wLote << ")";
      wCon.ExecSQL(w.Texto());
    }

  TInconsistencias_KVT* wLista = GetInconsistencias();
  // Items before FInicioConfirmacao are passed over; only those from that position on are recorded
  // by this call.
  for (size_t wIndice = FInicioConfirmacao; wIndice < wLista->Itens().size(); ++wIndice) {
    const TItemInconsistencia& wItem = wLista->Itens()[wIndice];
    TDocumento d;
    TRastreio r;
    std::string wChave;
    // False here means that a node found by caption but having none of the key's columns raises
    // instead of being accepted, unlike in ConfirmarNotasTrovo.
    if (Rastreia(wItem, wNodos, false, r)) {
      TDAOFactory* n = r.Nodo;
      const bool wStaged = n->GetHugeFileForTpIntegracao();
      switch (r.Codigo) {
        case 2:
          d.TemMovimento = true;
          if (wStaged) {
            d.Movimento = 1;
            CabecalhoSessao(n, n->GetSessaoImp(), r.Condicao, d, wChave, true);
            // The access key read from the staged header leads to the file of that document in the
            // directory list.
            if (v.Facade) v.ArquivoDaChave(wChave, false, d.Arquivo);
          } else {
            DoRegistro(n, d, true);
            d.Arquivo = ArquivoDono(n, "TImportacaoLancamentoSaidaMGR");
          }
          // In a SPED run the SPED file takes the place of whatever path was found above.
          v.RegraSped(d.Arquivo);
          break;
        case 1:
          d.TemMovimento = true;
          DoRegistro(n, d, true);
          if (v.Facade) v.ArquivoDaChave(CampoTexto(n, "BDCHAVENFE"), true, d.Arquivo);
          else d.Arquivo = ArquivoDono(n, "TImportacaoLancamentoEntradaMGR");
          break;
        case 4:
          d.Arquivo = ArquivoDono(n, "TImportacaoTerceiroDBMGR");
          v.RegraSped(d.Arquivo);
          // Falls back on the directory entry only when there is exactly one; with two or more it
          // could not tell which file the row came from.
          if (d.Arquivo.empty() && v.Facade && v.Facade->FDiretorioArquivos.size() == 1)
            d.Arquivo = v.Facade->FDiretorioArquivos.front().FTexto;
          break;
        case 5:
        case 6:
          // A movement is recorded only when the header came from its current row. For a staged
          // header or none the column stays null.
          d.TemMovimento = CabecalhoDosItens(n, r.Codigo, d) == 2;
          d.Arquivo = ArquivoDono(n, "TImportacaoLancamentoProdutoMGR");
          v.RegraSped(d.Arquivo);
          break;
        case 7:
        case 8:
          d.Arquivo = ArquivoDono(n, "TImportacaoDuplicatasMGR");
          v.RegraSped(d.Arquivo);
          break;
        case 9:
          d.Arquivo = ArquivoDono(n, "TImportacaoProdutosMGR");
          v.RegraSped(d.Arquivo);
          break;
        case 10: {
          d.TemMovimento = true;
          if (wStaged) {
            // The movement stored here has its own numbering and is not r.Codigo: a staged service
            // entry has code 10 and is recorded as 3.
            d.Movimento = 3;
            CabecalhoSessao(n, n->GetSessaoImp(), r.Condicao, d, wChave, true);
            if (v.Facade) v.ArquivoDaChave(wChave, true, d.Arquivo);
            break;
          }
          DoRegistro(n, d, true);
          // Outside the session the row's BDTIPLAN decides: zero gives 3, any other value gives 4.
          d.Movimento = n->FieldByName("BDTIPLAN").AsInteger() != 0 ? 4 : 3;
          if (!v.Facade) break;
          // For this partner the document numbers are collected, and a non-empty list later makes
          // the marked copy pending. A message saying that the service entry already exists does
          // not count. No path is set, so the file comes from the item's JSON further down.
          if (v.TipoAutomatica == tiaIntegracaoArquivosCliente && v.Parceiro == TipNibo) {
            if (AnsiLowerCase(wItem.FMensagem).find("lançamento de serviço existente") == std::string::npos)
              FListaInconsistentesParceiros.push_back(n->FieldByName("BDNUMDOCINI").AsString());
            break;
          }
          const std::string wChave55 = CampoTexto(n, "BDCHAVENFE_MOD55");
          // A document with the same key ends the search and keeps its own path. Until then an
          // entry without document data offers its text, and a later one replaces it: with "a.txt"
          // and "b.txt" and no match, "b.txt" remains. In a SPED run the SPED name replaces
          // either.
          for (const TArquivoDiretorio& a : v.Facade->FDiretorioArquivos) {
            if (a.FDados && a.FDados->wChaveNFE_cte == wChave55) {
              d.Arquivo = a.FDados->wcaminho;
              break;
            }
            if (!a.FDados && !a.FTexto.empty()) d.Arquivo = a.FTexto;
            v.RegraSped(d.Arquivo);
          }
          break;
        }
        case 11:
        case 16:
          DadosAjuste(n, d);
          d.Arquivo = v.Contexto.WP_NOMEARQUIVOSPED;
          break;
        case 18: d.Arquivo = v.Contexto.WP_NOMEARQUIVOSPED; break;
        default:
          if (ClasseDoArquivoSped(n->ClassName())) d.Arquivo = v.Contexto.WP_NOMEARQUIVOSPED;
          break;
      }
    } else {
      // The fallback code only rejects unknown classes here: the row records no movement.
      SemRastreio(wNodos, true, d);
    }
    // Last sources of the file: the item's own "Arquivo" entry, used only if it is text, then the
    // SPED file of the context. If both are empty the item is passed over, since its row is keyed
    // by a file.
    if (d.Arquivo.empty()) {
      const nlohmann::json& j = wItem.JSON();
      auto i = j.find("Arquivo");
      d.Arquivo = (i != j.end() && i->is_string()) ? i->get<std::string>() : v.Contexto.WP_NOMEARQUIVOSPED;
    }
    if (d.Arquivo.empty()) continue;

    // The file row of the batch; without one the item cannot be recorded under its file.
    TTextoSQL wArq("SELECT first 1 BDORDEM FROM TINTEGRACAO_ARQ_CLIENTE WHERE BDCODEMP = ");
    // The file may be listed under its first or its new path. If several rows of the batch match,
    // the lowest BDORDEM is taken.
    wArq << wEmp << " AND (BDCAMINHO = ";
    wArq.Literal(d.Arquivo) << " OR BDNOVOCAMINHO = ";
    wArq.Literal(d.Arquivo) << ") AND BDLOTE = " << wLote << " ORDER BY BDORDEM";
    const Variant wOrdem = wCon.ValorSQL(wArq.Texto());
    if (wOrdem.IsNull()) {
      // The item is kept in the list and in the log, so it is not lost without a trace, and the
      // loop goes on with the next one.
      FInconsistenciasSemArquivo.push_back(d.Arquivo + ": " + wItem.FMensagem);
      AdicionaLogAdicional("Inconsistência sem arquivo da integração (" + d.Arquivo + "): " + wItem.FMensagem);
      continue;
    }
    TTextoSQL w("INSERT INTO TINTEGRACAO_ARQ_CLIENTE_INCONS (BDCODEMP, BDORDEM, BDINCONSISTENCIA, "
                "BDCATEGORIAINCONSISTENCIA, BDMOVIMENTO, BDNUMDOC, BDSERIE, BDDATAEMISSAO, BDCODTER, BDNOMETER) VALUES (");
    w << wEmp << ", " << wOrdem.AsInt64() << ", ";
    w.Literal(wItem.FMensagem) << ", " << Categoria(wItem) << ", ";
    // Unknown values go in as null and not as zero or empty text, so a number 0, an empty series
    // or a participant code 0 is stored as absent.
    if (d.TemMovimento) w << d.Movimento;
    else w << "null";
    w << ", ";
    if (d.Numero) w << d.Numero;
    else w << "null";
    w << ", ";
    if (d.Serie.empty()) w << "null";
    else w.Literal(d.Serie);
    w << ", ";
    w.Data(d.Data) << ", ";
    if (d.CodTer) w << d.CodTer;
    else w << "null";
    w << ", ";
    if (d.NomeTer.empty()) w << "null";
    else w.Literal(d.NomeTer);
    w << ")";
    wCon.ExecSQL(w.Texto());
    // After the loop this holds the file of the last item inserted; items passed over do not
    // change it.
    wArquivoArqClientes = d.Arquivo;
  }
  wTransacao.Commit();
  // The marked copy waits for the run's commit (ExecutaImportacao).
  FCopiaMarcadaPendente = !FListaInconsistentesParceiros.empty();
}

// Records the run's inconsistencies for the scheduler, one row per item, and marks the scheduled
// process when it has any. It shares the tracing with the client-file confirmation but differs in
// three ways: the movement stored is r.Codigo itself, an item without a file is still recorded,
// and no SQL that writes is run until every item has been turned into a statement.
void TUtilImportacao_Padrao_YK_Treeview::ConfirmarNotasTrovo() {
  TUtilImportacao_Padrao_Treeview::ConfirmarNotasTrovo();
  if (!FInconsistencias_KVT) return;
  // Under an entry importer, runs that are not automatic are not recorded here, nor are
  // client-file runs, which have their own confirmation above.
  if (Owner() && Owner()->InheritsFrom("TImportacaoLancamentoPadraoMGR") &&
      (FTipoImportacaoAutomatica == tiaNenhum || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente))
    return;
  TVisaoExecucao v;
  v.Facade = dynamic_cast<const TImportacaoPadraoKVT*>(FImportacaoPadrao);
  v.TipoDoc = v.Facade ? v.Facade->FTipoDocPulvo : tdNFe;
  v.Contexto = v.Facade ? v.Facade->FContexto : FContexto;
  const TContextoImportacao& c = v.Contexto;
  const std::vector<TDAOFactory*>& wNodos = FListaDAO;

  // With no inconsistency at all, the NF-e and CT-e importers owning the nodes are flagged as
  // imported and nothing is written. Items that all lie before FInicioConfirmacao do not count as
  // none: the loop below then runs zero times, but the status update is still executed.
  if (FInconsistencias_KVT->Count() == 0) {
    for (TDAOFactory* n : wNodos) {
      TComponent* wDono = n ? n->Owner() : nullptr;
      if (auto* w = dynamic_cast<TXMLImportNFe*>(wDono)) w->SetClickImportou(true);
      else if (auto* w2 = dynamic_cast<TXMLImportCTe*>(wDono)) w2->SetClickImportou(true);
    }
    return;
  }
  const bool wSpedTrovo = c.WP_TIPOPROCESSO_TORVANE == 4;
  // Depends on the scheduled process type, whereas RegraSped of the view depends on the document
  // type; the two can differ in one run.
  auto RegraSpedTrovo = [&](std::string& prArq) {
    if (wSpedTrovo) prArq = c.WP_NOMEARQUIVOSPED;
  };
  std::vector<TTextoSQL> wInserts;
  for (size_t wIndice = FInicioConfirmacao; wIndice < FInconsistencias_KVT->Itens().size(); ++wIndice) {
    const TItemInconsistencia& wItem = FInconsistencias_KVT->Itens()[wIndice];
    TDocumento d;
    TRastreio r;
    std::string wChave;
    // True accepts a key with none of its columns in the node: the node is still classified, and
    // its data comes from the session's first header or from its current row.
    if (Rastreia(wItem, wNodos, true, r)) {
      TDAOFactory* n = r.Nodo;
      d.Movimento = r.Codigo;
      const bool wStaged = n->GetHugeFileForTpIntegracao();
      switch (r.Codigo) {
        case 2:
          if (wStaged) {
            CabecalhoSessao(n, n->GetSessaoImp(), r.Condicao, d, wChave, false);
            if (v.Facade && v.TipoDoc != tdSpedFiscal) v.ArquivoDaChave(wChave, false, d.Arquivo);
            // For a staged exit the SPED name replaces a path already found. For one read from the
            // row it serves only when the importer supplied no file.
            RegraSpedTrovo(d.Arquivo);
          } else {
            DoRegistro(n, d, false);
            d.Arquivo = ArquivoDono(n, "TImportacaoLancamentoSaidaMGR");
            if (d.Arquivo.empty()) RegraSpedTrovo(d.Arquivo);
          }
          break;
        case 1:
          DoRegistro(n, d, false);
          // Outside SPED the access key finds the document's own file. Otherwise the entry
          // importer's first file is used, and the SPED name only if that is empty.
          if (v.Facade && v.TipoDoc != tdSpedFiscal) v.ArquivoDaChave(CampoTexto(n, "BDCHAVENFE"), false, d.Arquivo);
          else {
            d.Arquivo = ArquivoDono(n, "TImportacaoLancamentoEntradaMGR");
            if (d.Arquivo.empty()) RegraSpedTrovo(d.Arquivo);
          }
          break;
        case 4:
          d.Arquivo = ArquivoDono(n, "TImportacaoTerceiroDBMGR");
          if (d.Arquivo.empty()) RegraSpedTrovo(d.Arquivo);
          break;
        case 5:
        case 6:
          // Only a header read from its current row ties the line to the SPED file; with a staged
          // header or none, the file stays empty.
          if (CabecalhoDosItens(n, r.Codigo, d) == 2) d.Arquivo = c.WP_NOMEARQUIVOSPED;
          break;
        case 7:
        case 8:
        case 9:
        case 18: d.Arquivo = c.WP_NOMEARQUIVOSPED; break;
        case 10:
          // Staged service entries (an NFS-e run's, flushed in packets) are read where they wait.
          if (wStaged)
            CabecalhoSessao(n, n->GetSessaoImp(), r.Condicao, d, wChave, false);
          else
            DoRegistro(n, d, false);
          break;
        case 11:
        case 16:
          DadosAjuste(n, d);
          d.Arquivo = c.WP_NOMEARQUIVOSPED;
          break;
        default:
          if (ClasseDoArquivoSped(n->ClassName())) d.Arquivo = c.WP_NOMEARQUIVOSPED;
          break;
      }
    } else {
      // False keeps export nodes unknown, so they leave the movement as an earlier node set it, or
      // at 0.
      SemRastreio(wNodos, false, d);
    }
    TTextoSQL w("INSERT INTO PZN_EMP_TCONF_TORVANEA (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTROVO, BDORDEMAGENDAMENTO, "
                "BDTIPOPROCESSO, BDARQ, BDMOVIMENTO, BDNRDOC, BDSERIE, BDREFERENCIA, BDINCONSISTENCIA) VALUES (");
    w << c.WP_AGENDAMENTO << ", " << c.WP_EMPRESA << ", " << c.WP_PLANO_TROVO << ", " << c.WP_ORDEM_AGENDAMENTO << ", "
      << c.WP_TIPOPROCESSO_TORVANE << ", ";
    // Only the file name is stored, without its folder. Unlike in the client-file table, a missing
    // number goes in as 0 and a missing series as empty text.
    w.Literal(SemPasta(d.Arquivo)) << ", " << d.Movimento << ", " << d.Numero << ", ";
    w.Literal(d.Serie) << ", ";
    w.Data(d.Data) << ", ";
    w.Literal(wItem.FMensagem) << ")";
    wInserts.push_back(std::move(w));
  }
  // Collected first: a failure above writes nothing; the statements run in one transaction.
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  TEscopoTransacao wTransacao(wCon);
  for (const TTextoSQL& w : wInserts) wCon.ExecSQL(w.Texto());
  // The status changes only if the inconsistency table holds rows for the same schedule, company,
  // plan, order and process type. The count runs inside the same transaction after the inserts, so
  // it sees the new rows as well as those of earlier calls.
  TTextoSQL wAtu("UPDATE PZN_EMP_TCONF_TORVANE SET BDCODSTATUS = 2 WHERE BDCODAGENDAMENTO = ");
  wAtu << c.WP_AGENDAMENTO << " AND BDCODEMP = " << c.WP_EMPRESA << " AND BDCODPLANOTROVO = " << c.WP_PLANO_TROVO
       << " AND BDORDEMAGENDAMENTO = " << c.WP_ORDEM_AGENDAMENTO << " AND BDTIPOPROCESSO = " << c.WP_TIPOPROCESSO_TORVANE
       << " AND (SELECT COUNT(*) FROM PZN_EMP_TCONF_TORVANEA A WHERE A.BDCODAGENDAMENTO = " << c.WP_AGENDAMENTO
       << " AND A.BDCODEMP = " << c.WP_EMPRESA << " AND A.BDCODPLANOTROVO = " << c.WP_PLANO_TROVO
       << " AND A.BDORDEMAGENDAMENTO = " << c.WP_ORDEM_AGENDAMENTO << " AND A.BDTIPOPROCESSO = "
       << c.WP_TIPOPROCESSO_TORVANE << ") <> 0";
  wCon.ExecSQL(wAtu.Texto());
  wTransacao.Commit();
}

// Passes the confirmation on to the facade after the base class has done its part. Having no
// facade is accepted and ends the call quietly, but one of another class raises, since its
// ConfirmaNotasPulvo could not be called.
void TUtilImportacao_Padrao_YK_Treeview::ConfirmarNotasPulvo() {
  TUtilImportacao_Padrao_Treeview::ConfirmarNotasPulvo();
  if (!FImportacaoPadrao) return;
  auto* w = dynamic_cast<TImportacaoPadraoKVT*>(FImportacaoPadrao);
  // Both tests are needed: the cast gives the type that is called below, and the name test demands
  // the more specific class.
  if (!w || !FImportacaoPadrao->InheritsFrom("TImportacaoPadraoYK"))
    throw Exception("TUtilImportacao_Padrao_YK_Treeview.ConfirmarNotasPulvo: FImportacaoPadrao não é um TImportacaoPadraoYK");
  w->ConfirmaNotasPulvo();
}

}  // namespace escrita
