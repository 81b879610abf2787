/*
 * Attaches product lines of a comma-separated file to document items already stored for a company
 * and period, then passes them to a review. Execute creates the DAOs and writers, loads the
 * product links and the lookup of stored items, and only then gives each line to SetDados, which
 * needs them all. A line that finds its item is staged in the entry or exit DAO or, in a packet
 * run, checked and set aside in a temporary file. ChamaProcessoTreeView closes the run: it loads
 * the stored lines of the documents found and starts the review.
 */
#include "import/other/uImportacaoLancamentoProdutoMGR.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uImportacaoLancamentoProdutoMGR_ {

// The last column every line carries (column 54, the ICMS base reduction, is read on every line).
constexpr size_t cColunasProduto = 54;
// Compared with the block's length before an INSERT is appended, so a finished block can be longer
// than this by one statement and its closing END.
constexpr size_t cTamanhoBlocoChaves = 30720;
constexpr int cChavesPorBloco = 200;
const char* const cClasseRevisao = "TUtilImportacao_LancamentoProduto_Treeview";
const char* const cTelaRevisao = "TfrImportacaoLancamentoProdutoTreeView";

// Removes the quotes inside the text as well as those around it, and trims afterwards, so blanks
// that stood within the quotes go too.
std::string SemAspasProduto(const std::string& s) { return Trim(StringReplace(s, "\"", "", {rfReplaceAll})); }

std::string MaiusculasProduto(const std::string& s) { return UpperCase(Trim(s)); }

// A date AAAAMMDD of the file.
bool DataProduto(const std::string& prTexto, TDateTime& prData) {
  // The digit test comes first because stoi would throw on letters. TryEncodeDate then turns down
  // dates that do not exist: 20240231 passes the digit test and still returns false.
  if (prTexto.size() != 8 || !std::all_of(prTexto.begin(), prTexto.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return false;
  return TryEncodeDate(std::stoi(prTexto.substr(0, 4)), std::stoi(prTexto.substr(4, 2)), std::stoi(prTexto.substr(6, 2)),
                       prData);
}

// The number of a document as its text holds it (0 when it is none).
long long NumeroDocumento(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  // Eighteen digits is the longest text that fits a long long whatever its digits, so stoll cannot
  // overflow. Leading zeros are lost in the conversion: "000123" and "123" give the same number
  // and so the same document key. Signs, letters and empty text give 0, which SetDados refuses.
  if (t.empty() || t.size() > 18 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoll(t);
}

}  // namespace uImportacaoLancamentoProdutoMGR_

using namespace uImportacaoLancamentoProdutoMGR_;

TImportacaoLancamentoProdutoMGR::TImportacaoLancamentoProdutoMGR(TComponent* prOwner)
    : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

// The working file is separate from the component tree, so it is closed on its own; Libera then
// frees the DAOs, writers and registries.
TImportacaoLancamentoProdutoMGR::~TImportacaoLancamentoProdutoMGR() {
  FechaGuardadas();
  Libera();
}

TImportacaoLancamentoProdutoMGR* TImportacaoLancamentoProdutoMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoLancamentoProdutoMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoLancamentoProdutoMGR::Inicializa() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FLinhasLidas = 0;
  FInterrompido = FConfirmado = false;
  return true;
}

// FDono owns the DAOs, the writers and the CST registries, so deleting it destroys them all, and
// the other pointers are just cleared, never deleted. Calling this again is harmless, as deleting
// a null pointer does nothing.
void TImportacaoLancamentoProdutoMGR::Libera() {
  delete FDono;
  FDono = nullptr;
  FProdutosEntrada = nullptr;
  FProdutosSaida = nullptr;
  FImportacaoMovProEnt = nullptr;
  FImportacaoMovProSai = nullptr;
}

// ---- the layout's rules --------------------------------------------------------------------------

bool TImportacaoLancamentoProdutoMGR::LinhaDeEntrada(const std::string& prColuna3) {
  // The comparison is exact: a lower-case "e", an empty column or another letter makes the line an
  // exit.
  return SemAspasProduto(prColuna3) == "E";
}

// Fills the code with zeros on the right up to seven digits, the form in which it is compared with
// the nature of the stored item: "5102" becomes 5102000. Empty text, more than seven digits or a
// character that is not a digit, as in "5.102", gives 0, which SetDados refuses.
int TImportacaoLancamentoProdutoMGR::NaturezaDaColuna(const std::string& prColuna19) {
  std::string t = SemAspasProduto(prColuna19);
  if (t.empty() || t.size() > 7 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return 0;
  t.append(7 - t.size(), '0');
  return std::stoi(t);
}

// The result is text, not a bool. "S" and "SIM" in upper or lower case give "TRUE"; an empty or
// unknown value gives "FALSE" with no message.
std::string TImportacaoLancamentoProdutoMGR::MovimentoFisico(const std::string& prColuna21) {
  const std::string t = MaiusculasProduto(SemAspasProduto(prColuna21));
  return t == "S" || t == "SIM" ? "TRUE" : "FALSE";
}

// Builds the statements that fill a key table. They must run in the order returned, because the
// first also deletes all rows the table holds, of whatever company; run later, it would erase keys
// just inserted. Repeated keys are inserted as often as they come, so the reader of the table has
// to remove duplicates.
std::vector<std::string> TImportacaoLancamentoProdutoMGR::BlocosChaves(const std::string& prTabela, int prCodEmp,
                                                                      const std::vector<int>& prChaves) {
  std::vector<std::string> w;
  TTextoSQL wTabela;
  wTabela.Identificador(prTabela);
  std::string wBloco = " EXECUTE BLOCK AS BEGIN DELETE FROM " + wTabela.Texto() + "; ";
  int wContador = 0;
  for (int k : prChaves) {
    ++wContador;
    // The full block is closed before the current key is added, so that key opens the next block
    // and none is lost. The new block has no DELETE, as the first one already has it.
    if (wBloco.size() > cTamanhoBlocoChaves || wContador > cChavesPorBloco) {
      w.push_back(wBloco + " END;");
      wBloco = " EXECUTE BLOCK AS BEGIN ";
      wContador = 0;
    }
    wBloco += "INSERT INTO " + wTabela.Texto() + " (BDCODEMP, BDCHAVE) VALUES (" + std::to_string(prCodEmp) + ", " +
              std::to_string(k) + "); ";
  }
  // Runs for an empty key list too, which then gives one block that just empties the table.
  w.push_back(wBloco + " END; ");
  return w;
}

// PreparaConsulta and SetDados both build their keys here, so stored entries and file lines are
// normalised alike. Model 55, species "nfe", series " 1 " and number 123 give "55|NFE|1|123". The
// separator keeps series 1 with number 23 apart from series 12 with number 3.
std::string TImportacaoLancamentoProdutoMGR::ChaveDocumento(int prModelo, const std::string& prEspecie,
                                                           const std::string& prSerie, long long prNumero) {
  return std::to_string(prModelo) + "|" + MaiusculasProduto(prEspecie) + "|" + MaiusculasProduto(prSerie) + "|" +
         std::to_string(prNumero);
}

// ---- the run's objects ---------------------------------------------------------------------------

void TImportacaoLancamentoProdutoMGR::CriaDAONodos() {
  // Frees the objects of an earlier run first, so Execute can be called again on the same manager.
  Libera();
  FDono = new TComponent(nullptr);
  FProdutosEntrada = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono, true, true);
  FProdutosEntrada->SetDescricaoTreeViewImportacao(nodo::cProdutosEntrada);
  FProdutosSaida = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono, true, true);
  FProdutosSaida->SetDescricaoTreeViewImportacao(nodo::cProdutosSaida);
  // Working columns of these lines, which no stored line has: the review marks the lines it gives a
  // new product order (BDALTERCHAVE) and sets aside a line already stored (BDINCONSISTENTE 2).
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FProdutosEntrada), static_cast<TDAOFactory*>(FProdutosSaida)}) {
    const std::string wTabela = d == FProdutosEntrada ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI";
    const std::string wBase = d == FProdutosEntrada ? TOKA_EMP_TMOVPROENTMGR::GetSQLImportacao()
                                                    : TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacao();
    // The two extra columns are spliced in just before the last " from " followed by the table
    // name. The import SQL must hold that text exactly, case and single blanks included: if rfind
    // does not find it, the second substr throws out_of_range.
    const size_t p = wBase.rfind(" from " + wTabela);
    d->CommandText(wBase.substr(0, p) + ", cast(null as integer) as BDALTERCHAVE, cast(null as integer) as BDINCONSISTENTE" + wBase.substr(p) +
                   (d == FProdutosSaida ? " where bdCODEMP is null" : ""));
  }
  // The CST registries of each side, for the review's CST check: a screen's consultation list
  // would open them, a run without one has none, and the check would never fire.
  auto wRegistro = [&](TOKA_BASE_TTABCSTPADRAOMGR* prRegistro, TDAOFactory* prLado, int prTipo) {
    prRegistro->CarregaCodigos(prTipo);
    // Asks the registry to notify the DAO when it is destroyed, since the DAO is about to receive
    // a pointer to it and both die with FDono.
    prRegistro->FreeNotification(prLado);
    return prRegistro;
  };
  FProdutosEntrada->SetDAOCSTPIS(wRegistro(TOKA_BASE_TTABCSTPISMGR::CreateMgr(FDono, false), FProdutosEntrada, cTipoCodigoCSTPISEntrada));
  FProdutosEntrada->SetDAOCSTCOF(wRegistro(TOKA_BASE_TTABCSTCOFMGR::CreateMgr(FDono, false), FProdutosEntrada, cTipoCodigoCSTCOFEntrada));
  FProdutosEntrada->SetDAOCSTIPI(wRegistro(TOKA_BASE_TTABCSTIPIMGR::CreateMgr(FDono, false), FProdutosEntrada, cTipoCodigoCSTIPIEntrada));
  FProdutosSaida->SetDAOCSTPIS(wRegistro(TOKA_BASE_TTABCSTPISMGR::CreateMgr(FDono, false), FProdutosSaida, cTipoCodigoCSTPISSaida));
  FProdutosSaida->SetDAOCSTCOF(wRegistro(TOKA_BASE_TTABCSTCOFMGR::CreateMgr(FDono, false), FProdutosSaida, cTipoCodigoCSTCOFSaida));
  FProdutosSaida->SetDAOCSTIPI(wRegistro(TOKA_BASE_TTABCSTIPIMGR::CreateMgr(FDono, false), FProdutosSaida, cTipoCodigoCSTIPISaida));
  FImportacaoMovProEnt = new TImportacaoMovProEnt(FDono);
  FImportacaoMovProEnt->SetDAOMovProd(FProdutosEntrada);
  FImportacaoMovProEnt->SetisConvenioICMS11503(true);
  FImportacaoMovProSai = new TImportacaoMovProSai(FDono);
  FImportacaoMovProSai->SetDAOMovProd(FProdutosSaida);
  FImportacaoMovProSai->SetisConvenioICMS11503(true);
  // Libera leaves the key lists alone, so they are emptied here; otherwise the documents of an
  // earlier run would be looked up again in SetRegistrosExistentes.
  FChavesEntrada.clear();
  FChavesSaida.clear();
  FListaDAO.clear();
  // Has to follow the creation of both DAOs, because it copies their pointers into the list.
  SetListaDAOInconsistencias();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoLancamentoProdutoMGR::SetListaDAOInconsistencias() {
  FListaDAOInconsistencias.clear();
  // A side that does not exist is left out, so the list holds no null pointers.
  if (FProdutosEntrada) FListaDAOInconsistencias.push_back(FProdutosEntrada);
  if (FProdutosSaida) FListaDAOInconsistencias.push_back(FProdutosSaida);
}

// The company's product links: the code the files give a product (BDCODSAIDA) to its registry
// code; the lowest when several share a code.
void TImportacaoLancamentoProdutoMGR::CarregaProdutos() {
  FProdutos.clear();
  TTextoSQL q("select trim(BDCODSAIDA), min(cast(trim(BDCODPROD) as integer)) from TCADPRO_VINC where BDCODEMP = ");
  // The pattern admits leading zeros and then one to nine digits starting with a non-zero one. The
  // largest, 999999999, fits an integer, so the cast in the select has no text or overflow to fail
  // on: "00012" gives 12, while "0" and "A12" are left out.
  q << FCodEmp << " and BDCODSAIDA is not null and trim(BDCODPROD) similar to '0*[1-9][0-9]{0,8}' group by 1";
  // The key is the trimmed code with its case kept. SetDados searches with column 2, also trimmed,
  // so a code that differs in case or in leading zeros is not found.
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(q.Texto()))
    if (!l[0].IsNull() && !l[1].IsNull()) FProdutos.emplace(l[0].AsStringDef(), static_cast<int>(l[1].AsInt64Def()));
}

// ---- the entry lookup ----------------------------------------------------------------------------

void TImportacaoLancamentoProdutoMGR::PreparaConsulta() {
  // With no company or with either date missing, both lookups stay empty, and a line that gets as
  // far as the search is refused as not booked.
  FLookupEntrada.clear();
  FLookupSaida.clear();
  if (FCodEmp <= 0 || FDataIni.Value <= 0 || FDataFim.Value <= 0) return;
  TConexaoBanco& c = TConexaoBanco::Atual();
  // Both sides share this condition and differ in the date column: entries are chosen by their
  // entry date, exits by their issue date. BETWEEN includes both ends of the period.
  auto wPeriodo = [&](TTextoSQL& s, const char* prColuna) {
    s << " where BDCODEMP = " << FCodEmp << " and ";
    s.Identificador(prColuna) << " between ";
    s.Data(FDataIni) << " and ";
    s.Data(FDataFim);
  };
  try {
    // The working tables are emptied before they are filled, so rows of another company or period
    // left by an earlier run cannot be matched.
    c.ExecSQL("delete from TMP_OKA_EMP_TMOVENT");
    c.ExecSQL("delete from TMP_OKA_EMP_TMOVSAI");
    TTextoSQL e(
        "insert into TMP_OKA_EMP_TMOVENT (bdCODEMP, bdCHAVE, bdDATAENTRADAENT, bdMODELO, bdESPECIE, bdSERIE, "
        "bdNUMDOCINI, bdCODTER) select bdCODEMP, bdCHAVE, bdDATAENTRADAENT, bdMODELO, bdESPECIE, bdSERIE, bdNUMDOCINI, "
        "bdCODTER from OKA_EMP_TMOVENT");
    wPeriodo(e, "bdDATAENTRADAENT");
    c.ExecSQL(e.Texto());
    TTextoSQL s(
        "insert into TMP_OKA_EMP_TMOVSAI (bdCODEMP, bdCHAVE, bdDATAEMISSAO, bdMODELO, bdSERIE, bdESPECIE, bdNUMDOCINI, "
        "bdNUMDOCFIM, bdCODTER, bdCODCID) select bdCODEMP, bdCHAVE, bdDATAEMISSAO, bdMODELO, bdSERIE, bdESPECIE, "
        "bdNUMDOCINI, bdNUMDOCFIM, bdCODTER, bdCODCID from OKA_EMP_TMOVSAI");
    wPeriodo(s, "bdDATAEMISSAO");
    c.ExecSQL(s.Texto());
    // One row per item of an entry.
    for (const auto& l : c.ConsultaSQL(
             "select t.bdCHAVE, i.bdORDEM, i.bdCODNAT, t.bdMODELO, t.bdESPECIE, t.bdSERIE, t.bdNUMDOCINI, t.bdNUMDOCINI, "
             "v.bdCGCTER, v.BDAPELIDOTER from TMP_OKA_EMP_TMOVENT t join OKA_EMP_TMOVENTITENS i on (i.bdCODEMP = "
             "t.bdCODEMP and i.bdCHAVE = t.bdCHAVE) left join VW_TTERCEIRO v on (v.bdCODTER = t.bdCODTER) order by "
             "t.bdCHAVE, i.bdORDEM")) {
      const long long n = NumeroDocumento(l[6].AsStringDef());
      TItemLookup r{static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def()),
                    static_cast<int>(l[2].AsInt64Def()), Trim(l[8].AsStringDef()), Trim(l[9].AsStringDef())};
      FLookupEntrada[ChaveDocumento(static_cast<int>(l[3].AsInt64Def()), l[4].AsStringDef(), l[5].AsStringDef(), n)]
          .push_back(std::move(r));
    }
    for (const auto& l : c.ConsultaSQL(
             "select t.bdCHAVE, i.bdORDEM, i.bdCODNAT, t.bdMODELO, t.bdESPECIE, t.bdSERIE, t.bdNUMDOCINI, t.bdNUMDOCFIM, "
             "v.bdCGCTER, v.BDAPELIDOTER, c.bdnomcid from TMP_OKA_EMP_TMOVSAI t join OKA_EMP_TMOVSAIITENS i on "
             "(i.bdCODEMP = t.bdCODEMP and i.bdCHAVE = t.bdCHAVE) left join tcidade c on (c.bdcodcid = t.bdcodcid) left "
             "join VW_TTERCEIRO v on (v.bdCODTER = t.bdCODTER) order by t.bdCHAVE, i.bdORDEM")) {
      // An exit is found by one number: its first and its last both equal the line's.
      const long long n = NumeroDocumento(l[6].AsStringDef());
      // A missing last number counts as equal to the first. An exit 100 with no last number is
      // kept under 100, while one covering 100 to 105 is left out, since its key could name just
      // one of its numbers.
      const long long f = l[7].IsNull() || Trim(l[7].AsStringDef()).empty() ? n : NumeroDocumento(l[7].AsStringDef());
      if (n != f) continue;
      TItemLookup r{static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def()),
                    static_cast<int>(l[2].AsInt64Def()), Trim(l[8].AsStringDef()), Trim(l[9].AsStringDef())};
      FLookupSaida[ChaveDocumento(static_cast<int>(l[3].AsInt64Def()), l[4].AsStringDef(), l[5].AsStringDef(), n)]
          .push_back(std::move(r));
    }
  } catch (const std::exception& e) {
    // Without the entries no line could be attached: the run stops with the database's reason.
    throw Exception(std::string("Consulta dos lançamentos da empresa para as linhas de produto falhou: ") + e.what() +
                    ": nada foi importado.");
  }
}

// Finds the stored item a line belongs to: first by document key, then by nature, then by
// participant. The pointer returned points into the lookup and holds until PreparaConsulta clears
// it; null means no match. A match is not used up, so two lines with the same document, nature and
// participant get the same item.
const TImportacaoLancamentoProdutoMGR::TItemLookup* TImportacaoLancamentoProdutoMGR::AtualizaChavesRegistro(
    bool prEntrada, const std::string& prParticipante, const std::string& prChaveDocumento, int prCodNat) const {
  const auto& wLookup = prEntrada ? FLookupEntrada : FLookupSaida;
  const auto it = wLookup.find(prChaveDocumento);
  if (it == wLookup.end()) return nullptr;
  auto wPrimeiro = [&](auto&& prCondicao) -> const TItemLookup* {
    for (const TItemLookup& r : it->second)
      if (r.CodNat == prCodNat && prCondicao(r)) return &r;
    return nullptr;
  };
  const std::string wSemSinais = TString_KVT::GetTiraTodosSinais(prParticipante);
  // Eleven characters is the length of a CPF and fourteen that of a CNPJ. Letters are accepted
  // along with digits.
  const bool wDocumento = (wSemSinais.size() == 11 || wSemSinais.size() == 14) &&
                          std::all_of(wSemSinais.begin(), wSemSinais.end(), [](unsigned char c) { return std::isalnum(c); });
  if (wDocumento) {
    // The comparison is made on the masked form, so the signs are stripped and the mask put on
    // again, whichever way the caller wrote the document.
    const std::string wMascara = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wSemSinais);
    if (auto* r = wPrimeiro([&](const TItemLookup& x) { return x.CGCTer == wMascara; })) return r;
  }
  // With no participant to compare, the document key and the nature decide alone, and the first
  // such item is taken.
  if (prParticipante.empty()) return wPrimeiro([](const TItemLookup&) { return true; });
  // SameText ignores case, so the nickname may be written in capitals in one place and not in the
  // other.
  return wPrimeiro([&](const TItemLookup& x) { return SameText(x.ApelidoTer, prParticipante); });
}

// ---- one line ------------------------------------------------------------------------------------

void TImportacaoLancamentoProdutoMGR::Recusa(int prLinha, const std::string& prMotivo) {
  // Adds an error and returns without throwing: the caller drops this line and the run goes on
  // with the next one.
  FInconsistencias->Add_Erro("Linha " + IntToStr(prLinha) + " do arquivo de produtos: " + prMotivo +
                             "; a linha não foi importada.");
}

// Takes one line from text to staged product. Null means the line was blank, outside the period or
// refused; only a refusal leaves a message. TPasso sets how far it goes: Verifica stops after the
// item is found and notes its key, Grava stages the line without noting the key, and Tudo does
// both. prEntrada is set once column 3 is read, so a line dropped before that leaves the caller's
// value.
const TImportacaoLancamentoProdutoMGR::TItemLookup* TImportacaoLancamentoProdutoMGR::SetDados(
    int prLinha, const std::vector<std::string>& prValores, TPasso prPasso, bool& prEntrada) {
  std::vector<std::string> v;
  v.reserve(prValores.size());
  for (const auto& s : prValores) v.push_back(SemAspasProduto(s));
  if (v.size() <= 1 && (v.empty() || v[0].empty())) return nullptr;  // an empty line
  if (v.size() < cColunasProduto) {
    Recusa(prLinha, IntToStr(static_cast<int>(v.size())) + " valores, o leiaute pede ao menos " +
                        IntToStr(static_cast<int>(cColunasProduto)));
    return nullptr;
  }
  // Column numbers count from 1 as in the layout, and there is no bounds check. Columns up to 54
  // are covered by the size test above; a higher one needs its own test first.
  auto col = [&](int n) -> const std::string& { return v[static_cast<size_t>(n - 1)]; };
  TDateTime wData;
  // Unlike the other bad fields, an unreadable date throws and ends the whole run, because the
  // line cannot be placed inside or outside the period.
  if (!DataProduto(col(7), wData))
    throw Exception("Linha " + IntToStr(prLinha) + " do arquivo de produtos: data \"" + TrechoDoCampo(col(7)) +
                    "\" não é uma data AAAAMMDD: nada foi importado.");
  // A bound of zero leaves that end of the period open. Lines outside are skipped without a
  // message, and before the remaining checks, so their other errors are not reported.
  if ((FDataIni.Value > 0 && FDataIni.Value > wData.Value) || (FDataFim.Value > 0 && FDataFim.Value < wData.Value)) return nullptr;

  const bool wEntrada = LinhaDeEntrada(col(3));
  prEntrada = wEntrada;
  const long long wNumero = NumeroDocumento(col(6));
  if (wNumero <= 0) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "número do documento", col(6)));
    return nullptr;
  }
  const int wCodNat = NaturezaDaColuna(col(19));
  if (wCodNat <= 0) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "natureza de operação", col(19)));
    return nullptr;
  }
  // Every amount first: one that does not read keeps the line out, never taken as 0.
  struct TValor {
    int Coluna;
    const char* Nome;
    Currency Valor;
  };
  // This table decides which amounts are read. valor() finds an amount by its column number, so a
  // new amount has to be listed here before a setter can use it.
  std::vector<TValor> wValores{{12, "quantidade", {}},       {13, "valor do item", {}},       {14, "alíquota do ICMS", {}},
                               {15, "valor do IPI", {}},     {16, "base do ICMS", {}},        {17, "base do ICMS-ST", {}},
                               {18, "desconto", {}},         {25, "alíquota do IPI", {}},     {26, "base do IPI", {}},
                               {27, "alíquota do PIS", {}},  {28, "base do PIS", {}},         {29, "valor do PIS", {}},
                               {30, "alíquota da COFINS", {}}, {31, "base da COFINS", {}},    {32, "valor da COFINS", {}},
                               {33, "valor do ICMS", {}},    {34, "alíquota do ICMS-ST", {}}, {35, "valor do ICMS-ST", {}},
                               {37, "alíquota do ISSQN", {}}, {38, "base do ISSQN", {}},      {39, "valor do ISSQN", {}},
                               {42, "despesas acessórias", {}}, {54, "redução da base do ICMS", {}}};
  // Columns past 54 are optional and each is read only if the line reaches it: a line of 70
  // columns gives freight and insurance but no abatement. The setters further down repeat these
  // same limits.
  if (v.size() >= 66) wValores.push_back({66, "valor do frete", {}});
  if (v.size() >= 67) wValores.push_back({67, "valor do seguro", {}});
  if (v.size() >= 75) wValores.push_back({75, "abatimento não tributado", {}});
  for (TValor& x : wValores) {
    const TLeituraValor l = LeValorArquivo(col(x.Coluna), x.Valor);
    // An empty column is accepted. The first amount that cannot be read refuses the line, so a
    // line with several bad amounts is reported once.
    if (l != lvValido && l != lvVazio) {
      Recusa(prLinha, MotivoCampoRecusado(l, x.Nome, col(x.Coluna)));
      return nullptr;
    }
  }
  // Returns a default Currency, with no error, for a column that is not in the table.
  auto valor = [&](int n) {
    for (const TValor& x : wValores)
      if (x.Coluna == n) return x.Valor;
    return Currency();
  };
  // Minus one stands for a blank column. Zero cannot do that, because a CST of 0 is a value to be
  // written; the setter below tests for zero or more.
  int wCSTIPI = -1;
  if (!col(24).empty() && LeInteiroArquivo(col(24), wCSTIPI) != lvValido) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "CST do IPI", col(24)));
    return nullptr;
  }
  const std::string wCodProdArq = col(2);
  const auto wProduto = FProdutos.find(wCodProdArq);
  if (wCodProdArq.empty() || wProduto == FProdutos.end()) {
    Recusa(prLinha, "produto \"" + TrechoDoCampo(wCodProdArq) + "\" não cadastrado para a empresa " + IntToStr(FCodEmp));
    return nullptr;
  }
  // Column 4: a CNPJ/CPF (with or without its mask) or the participant's nickname.
  const std::string wParticipanteBruto = col(4);
  const std::string wSemSinais = TString_KVT::GetTiraTodosSinais(wParticipanteBruto);
  const bool wDocumento = (wSemSinais.size() == 11 || wSemSinais.size() == 14) &&
                          std::all_of(wSemSinais.begin(), wSemSinais.end(), [](unsigned char c) { return std::isalnum(c); });
  const std::string wParticipante =
      wDocumento ? TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wSemSinais) : wParticipanteBruto;
  // Stored entries hold the model as a number and the file gives it as text, so it is converted
  // before it can be part of the document key.
  const int wModelo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(col(11));
  const TItemLookup* wItem =
      AtualizaChavesRegistro(wEntrada, wParticipante, ChaveDocumento(wModelo, col(10), col(9), wNumero), wCodNat);
  if (!wItem) {
    // Never staged without its entry: confirmed, it would be a product line of no document.
    Recusa(prLinha, std::string(wEntrada ? "entrada" : "saída") + " " + IntToStr(static_cast<int>(wNumero)) +
                        " (modelo " + col(11) + ", série " + col(9) + ", espécie " + col(10) + ", natureza " +
                        col(19) + (wParticipanteBruto.empty() ? std::string() : ", participante " + wParticipanteBruto) +
                        ") não lançada para a empresa " + IntToStr(FCodEmp) + " no período (" + DateToStr(FDataIni) +
                        " a " + DateToStr(FDataFim) + ")");
    return nullptr;
  }
  // Nothing is staged in this pass. The key is noted so that the stored lines of the document can
  // be loaded before the packets are reviewed.
  if (prPasso == TPasso::Verifica) {
    (wEntrada ? FChavesEntrada : FChavesSaida).push_back(wItem->Chave);
    return wItem;
  }

  TImportacaoMovProPadrao* W = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                        : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  // The same writer serves all lines of its side, and several setters below are skipped when their
  // column is blank. It is initialised for each line so that a value of the line before does not
  // stay in it.
  W->InicializaVariaveis();
  W->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
  W->SetCodEmpLay(FCodEmp);
  // Key and order come from the stored item, not from the file; they tie the product line to its
  // document.
  W->SetChaveLay(wItem->Chave);
  W->SetOrdemLay(wItem->Ordem);
  W->SetCodProdArqLay(wCodProdArq);
  W->SetCodProdLay(wProduto->second);
  W->SetAltCodProdLay(0);
  W->SetCNPJTerLay(wParticipante.empty() ? std::string("#") : wParticipante);
  W->SetNrDocLay(IntToStr(static_cast<int>(wNumero)));
  W->SetDtLancamento(wData);
  W->SetSerieLay(col(9));
  W->SetEspecieLay(col(10));
  W->SetModeloLay(col(11));
  W->SetQtdItemLay(static_cast<double>(valor(12).ToDouble()));
  W->SetVlrItemLay(valor(13));
  W->SetAliqICMSLay(valor(14));
  W->SetVlrIPILay(valor(15));
  W->SetBCICMSLay(valor(16));
  W->SetBCSTLay(valor(17));
  W->SetVlrDescLay(valor(18));
  W->SetCodNatLay(wCodNat);
  std::string wCSTICMS = col(20);
  // A short CST is filled with zeros on the left to three digits: "0" becomes "000" and "41"
  // becomes "041". A blank one stays blank and is not set at all.
  if (!wCSTICMS.empty() && wCSTICMS.size() < 3) wCSTICMS = std::string(3 - wCSTICMS.size(), '0') + wCSTICMS;
  if (!wCSTICMS.empty()) W->SetCSTICMSLay(wCSTICMS);
  W->SetMovFisicoLay(MovimentoFisico(col(21)));
  if (!col(22).empty()) W->SetCSTCOFLay(col(22));
  if (!col(23).empty()) W->SetCSTPISLay(col(23));
  if (wCSTIPI >= 0) W->SetCSTIPILay(wCSTIPI);
  W->SetAliqIPILay(valor(25));
  W->SetBCIPILay(valor(26));
  W->SetAliqPISLay(valor(27));
  W->SetBCPISLay(valor(28));
  W->SetVlrPISLay(valor(29));
  W->SetAliqCofinsLay(valor(30));
  W->SetBCCofinsLay(valor(31));
  W->SetVlrCofinsLay(valor(32));
  W->SetVlrICMSLay(valor(33));
  W->SetAliqSTLay(valor(34));
  W->SetVlrSTLay(valor(35));
  if (!col(36).empty()) W->SetCONTACTALay(col(36));
  W->SetAliqISSQNLay(valor(37));
  W->SetBCISSQNLay(valor(38));
  W->SetVlrISSQNLay(valor(39));
  W->SetVlrDespAcessoriaLay(valor(42));
  W->SetRedBCICMSLay(valor(54));
  if (v.size() >= 66) W->SetVlrFreteLay(valor(66));
  if (v.size() >= 67) W->SetVlrSeguroLay(valor(67));
  if (v.size() >= 75) W->SetVLRABATNTLay(valor(75));
  // The plans of the company on; the item already stored is not written again, nor the registry.
  W->SetRegistro(true, false, false);
  // Asked after SetRegistro, once the values have been handed over; false means no new line came
  // of them, and the line is refused.
  if (!W->GetNovaLinha()) {
    Recusa(prLinha, "a linha de produto não pôde ser gravada");
    return nullptr;
  }
  // Noted only after the line was staged. In the Grava pass the key is already there from
  // Verifica, and adding it again would repeat it.
  if (prPasso == TPasso::Tudo) (wEntrada ? FChavesEntrada : FChavesSaida).push_back(wItem->Chave);
  return wItem;
}

// ---- the lines set aside for the review in packets -----------------------------------------------

bool TImportacaoLancamentoProdutoMGR::RevisaoEmPacotes() const {
  // Packets need a positive size, which also guarantees that the packet loop advances, and one of
  // the two automatic kinds of import. A run reviewed on a screen does not use them.
  return FTamanhoPacote > 0 &&
         (FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente);
}

void TImportacaoLancamentoProdutoMGR::FechaGuardadas() {
  // A file made by tmpfile is removed by the system when it is closed, so there is nothing else to
  // delete. Both steps allow for nothing being open, and Execute calls this before and after a
  // run.
  if (FGuardadas) std::fclose(FGuardadas);
  FGuardadas = nullptr;
  FTamanhoGuardadas = 0;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  for (auto& l : FGuardadasLado) std::vector<TLinhaGuardada>().swap(l);
}

// Appends the raw line to the working file and keeps its place, length and line number in the
// index of its side, 0 for entries and 1 for exits. The place is a running total, not asked of the
// file, so writes must follow one another with no seek between: lines of 120 and 80 bytes start at
// 0 and 120, and the next one at 200.
void TImportacaoLancamentoProdutoMGR::GuardaLinha(bool prEntrada, int prLinha, const std::string& prTexto) {
  if (!prTexto.empty() && std::fwrite(prTexto.data(), 1, prTexto.size(), FGuardadas) != prTexto.size())
    throw Exception("Linha " + IntToStr(prLinha) +
                    " do arquivo de produtos: o arquivo de trabalho da importação não pôde ser gravado: nada foi "
                    "importado.");
  FGuardadasLado[prEntrada ? 0 : 1].push_back(
      {FTamanhoGuardadas, static_cast<uint32_t>(prTexto.size()), prLinha});
  FTamanhoGuardadas += static_cast<int64_t>(prTexto.size());
}

bool TImportacaoLancamentoProdutoMGR::ConfirmaEmPacotes(TUtilImportacao_Padrao_YK_Treeview* prRevisao) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  // Every packet in one transaction: a failure or a Ctrl-C in any of them keeps nothing.
  TEscopoTransacao wTransacao(c);
  // The stream changes from writing to reading, which C allows only after a flush or a seek. The
  // flush also brings out a write error still held in the buffer before anything is confirmed.
  if (std::fflush(FGuardadas) != 0)
    throw Exception("O arquivo de trabalho da importação de produtos não pôde ser gravado: nada foi importado.");
  prRevisao->SetOrdensProdutoDaExecucao(true);
  bool wConfirmado = true, wPrimeiro = true;
  std::string wTexto;
  for (const bool wEntrada : {true, false}) {
    std::vector<TLinhaGuardada>& wLinhas = FGuardadasLado[wEntrada ? 0 : 1];
    // In the reading order, the order the review of the whole file checks them in.
    for (size_t i = 0; i < wLinhas.size(); i += static_cast<size_t>(FTamanhoPacote)) {
      // The last packet may be shorter: with a packet size of 1000, 2500 lines are taken as 0 to
      // 999, 1000 to 1999 and 2000 to 2499.
      const size_t wFim = std::min(wLinhas.size(), i + static_cast<size_t>(FTamanhoPacote));
      for (size_t k = i; k < wFim; ++k) {
        const TLinhaGuardada& l = wLinhas[k];
        wTexto.resize(l.Tamanho);
        // Entries and exits lie mixed in the file as they were read, so the next line of one side
        // need not follow the last one and each read seeks first.
        if (fseeko(FGuardadas, static_cast<off_t>(l.Posicao), SEEK_SET) != 0 ||
            (l.Tamanho > 0 && std::fread(wTexto.data(), 1, l.Tamanho, FGuardadas) != l.Tamanho))
          throw Exception("Linha " + IntToStr(l.Linha) +
                          " do arquivo de produtos: o arquivo de trabalho da importação não pôde ser lido: nada foi "
                          "importado.");
        bool wLado = wEntrada;
        // Repeats the checks the line passed in the first pass and now stages it. The lookup and
        // the product links must therefore still be as they were then.
        SetDados(l.Linha, TString_KVT::Split(wTexto, ','), TPasso::Grava, wLado);
      }
      // Each review records for the unattended confirmation only what it found itself (the first
      // also the lines refused while the file was read).
      prRevisao->SetInicioConfirmacao(wPrimeiro ? 0 : static_cast<size_t>(FInconsistencias->Count()));
      wPrimeiro = false;
      // The review is called on the left of the && on purpose: the other way round, one packet
      // returning false would keep all later packets from being reviewed.
      wConfirmado = prRevisao->ExecutaImportacao() && wConfirmado;
      // Emptied after each packet; otherwise the next review would receive these lines again, and
      // memory would grow with the file.
      FProdutosEntrada->pLimparDao();
      FProdutosSaida->pLimparDao();
    }
    // The index of this side is finished with, so its memory is released before the other side is
    // handled.
    std::vector<TLinhaGuardada>().swap(wLinhas);
  }
  prRevisao->SetOrdensProdutoDaExecucao(false);
  prRevisao->SetInicioConfirmacao(0);
  wTransacao.Commit();
  return wConfirmado;
}

// ---- the run -------------------------------------------------------------------------------------

void TImportacaoLancamentoProdutoMGR::Execute() {
  // The results of an earlier run are cleared first, so a run that ends early does not report them
  // as its own.
  FInterrompido = FConfirmado = false;
  FImportacaoVazia = false;
  FLinhasLidas = 0;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  // An archived period ends the run before any DAO is created, leaving one error in the list. The
  // question is asked only when both dates are given.
  if (FDataIni.Value > 0 && FDataFim.Value > 0 && TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, FDataIni, FDataFim)) {
    FInconsistencias->Add_Erro("O período de " + DateToStr(FDataIni) + " a " + DateToStr(FDataFim) +
                               " está arquivado para a empresa " + IntToStr(FCodEmp) + ": nada foi importado.");
    return;
  }
  CriaDAONodos();
  CarregaProdutos();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo lançamentos de produtos, aguarde...");
  const int wTotal = FSLArquivo.GetCount();
  // Drops whatever an earlier run left set aside, so its lines cannot mix with those of this one.
  FechaGuardadas();
  const bool wPacotes = RevisaoEmPacotes();
  try {
    // The working file is opened only for a packet run. ChamaProcessoTreeView later takes an open
    // file as the sign that lines were set aside.
    if (wPacotes && !(FGuardadas = std::tmpfile()))
      throw Exception("O arquivo de trabalho da importação de produtos não pôde ser criado: nada foi importado.");
    PreparaConsulta();
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) {
      if (Cancelado()) {
        FInterrompido = true;
        break;
      }
      // Counted before the line is handled, so messages number lines from 1, blank and skipped
      // ones included.
      ++FLinhasLidas;
      const std::string& wTexto = FSLArquivo.GetStr();
      bool wEntrada = false;
      const TItemLookup* wItem =
          SetDados(FLinhasLidas, TString_KVT::Split(wTexto, ','), wPacotes ? TPasso::Verifica : TPasso::Tudo, wEntrada);
      // The text is kept as read, not split, because the second pass splits and checks it again.
      // Blank, skipped and refused lines have no item and are not kept.
      if (wPacotes && wItem) GuardaLinha(wEntrada, FLinhasLidas, wTexto);
      // The LL makes the product 64 bits wide; as an int it would overflow from about 21.4 million
      // lines on.
      if (FStatus && wTotal > 0) FStatus->setPrimaryStatusProgress(static_cast<int>(FLinhasLidas * 100LL / wTotal));
    }
    // A run stopped by the user keeps nothing: half a file is never confirmed.
    if (FInterrompido) {
      FProdutosEntrada->pLimparDao();
      FProdutosSaida->pLimparDao();
    } else {
      ChamaProcessoTreeView();
    }
  } catch (...) {
    // Closes the progress bar and the working file and empties both DAOs before passing the error
    // on, so no staged line outlives a failed run.
    SetFinalizaBarra();
    FechaGuardadas();
    if (FProdutosEntrada) FProdutosEntrada->pLimparDao();
    if (FProdutosSaida) FProdutosSaida->pLimparDao();
    throw;
  }
  FechaGuardadas();
  SetFinalizaBarra();
}

// Gives each DAO the lines already stored for the documents found in this file, for the review to
// compare with. It relies on the key lists being complete, so it runs after the whole file was
// read; in a packet run it runs once, for all packets.
void TImportacaoLancamentoProdutoMGR::SetRegistrosExistentes() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  for (const bool wEntrada : {true, false}) {
    const std::vector<int>& wChaves = wEntrada ? FChavesEntrada : FChavesSaida;
    // A side with no attached line has no document to ask about, so its key table and stored lines
    // are left alone.
    if (wChaves.empty()) continue;
    const char* wTabela = wEntrada ? "TMP_OKA_EMP_TPROENTIMPKVT" : "TMP_OKA_EMP_TPROSAIIMPKVT";
    for (const std::string& b : BlocosChaves(wTabela, FCodEmp, wChaves)) c.ExecSQL(b);
    // One row of the key table per line: the stored lines are asked once per entry.
    TTextoSQL wOnde("M.bdCHAVE in (select distinct K2.BDCHAVE from ");
    wOnde.Identificador(wTabela) << " K2 where K2.BDCODEMP = " << FCodEmp << ")";
    if (wEntrada)
      FProdutosEntrada->SetDAOMovProdExistentes(Variant(FCodEmp), wOnde, TTextoSQL());
    else
      FProdutosSaida->SetDAOMovProdExistentes(Variant(FCodEmp), wOnde, TTextoSQL());
  }
}

// Loads the stored lines after the base class has done its own loading. Both the unattended and
// the screen review go through here before they start.
void TImportacaoLancamentoProdutoMGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  SetRegistrosExistentes();
}

void TImportacaoLancamentoProdutoMGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  if (!FProdutosEntrada || !FProdutosSaida) return;
  FListaDAO = {FProdutosEntrada, FProdutosSaida};
  const bool wPacotes = RevisaoEmPacotes() && FGuardadas;
  // In a packet run the DAOs are still empty here, because the first pass stages nothing, so the
  // lines set aside are counted instead. Asking the DAOs would report such a run as empty.
  if (wPacotes ? FGuardadasLado[0].empty() && FGuardadasLado[1].empty()
               : FProdutosEntrada->IsEmpty() && FProdutosSaida->IsEmpty()) {
    FImportacaoVazia = true;
    // An unattended run has nobody to close a dialog, so it gets just the flag.
    if (!GetExecucaoDesassistida()) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  if (FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
    CarregaRegistrosDaosHugeFile();
    // The review class is found by its registered name. A null result and an object of another
    // type both fail the cast below and throw. The unique_ptr destroys the object at the end of
    // this branch, and a component that is destroyed leaves its owner's list.
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasseRevisao, this));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    if (!u)
      throw Exception(
          "TImportacaoLancamentoProdutoMGR.Execute: classe \"uUtilImportacao_LancamentoProduto_Treeview\" não "
          "encontrada!");
    u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    // The list already holds the refusals made while the file was read; the review adds to it and
    // must not start by clearing it.
    u->SetLimpaInconsistenciasImportacaoProp(false);
    u->SetListaDAO(FListaDAO);
    u->SetInconsistencias(FInconsistencias);
    u->SetCodEmp(FCodEmp);
    u->SetSemTela(true);
    auto* wRevisao = dynamic_cast<TUtilImportacao_Padrao_YK_Treeview*>(u);
    FConfirmado = wPacotes && wRevisao ? ConfirmaEmPacotes(wRevisao) : u->ExecutaImportacao();
    return;
  }
  CarregaRegistrosDaosHugeFile();
  // The screen takes its parameters by position, so unused places are filled with an empty object
  // to keep the company, the error list and this manager in theirs.
  const TObjetoTela wVazio(static_cast<TComponent*>(nullptr));
  // This path leaves FConfirmado as Execute set it, false. The last argument is the DAO to begin
  // with: the entries, or the exits when no entry was staged.
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisao, GetDonoExecucao() ? GetDonoExecucao() : Owner(), {FProdutosEntrada, FProdutosSaida},
      {TObjetoTela::Inteiro(FCodEmp), wVazio, wVazio, wVazio, wVazio, wVazio, TObjetoTela(FInconsistencias), wVazio, wVazio, TObjetoTela(static_cast<TComponent*>(this))},
      FProdutosEntrada->IsEmpty() ? static_cast<TDAOFactory*>(FProdutosSaida) : FProdutosEntrada);
}

}  // namespace escrita
