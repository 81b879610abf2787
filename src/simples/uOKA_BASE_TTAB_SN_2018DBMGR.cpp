/*
 * Creates the managers of the band tables used from 2018, lists their bands and moves between
 * reference months. References are stored as YYYYMM integers, which sort in calendar order, and
 * are shown as MM/YYYY text. GetConsulta turns the label's text back into the stored form, while
 * formatRef does the opposite for the methods that return a reference. The navigation methods look
 * up neighbouring references with a short-lived query of their own, so the manager's current row
 * is only read.
 */
#include "simples/uOKA_BASE_TTAB_SN_2018DBMGR.h"

#include <memory>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace {

// Shared by the four create methods; prFirst0 replaces the post mode before the manager is built
// from w. The dataset is named "tb" plus the table name.
template <class T>
T* CriaTabela2018SN(TComponent* prOwner, const char* prTabela, bool prCad, bool prFirst0) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  if (prFirst0) w.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, w);
}

// 1-based characters prInicio.. of prTexto (fewer when the text is shorter).
std::string Caracteres2018SN(const std::string& prTexto, size_t prInicio, size_t prQtd) {
  // A start of 0 would wrap around in the unsigned subtraction below, and a start past the end
  // would make substr throw; both give an empty string instead.
  if (prInicio < 1 || prInicio > prTexto.size()) return "";
  return prTexto.substr(prInicio - 1, prQtd);
}

// Accepts only the characters 0 to 9, so signs, spaces and an empty text are refused.
bool SoDigitos2018SN(const std::string& prTexto) {
  if (prTexto.empty()) return false;
  for (char c : prTexto)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TOKA_BASE_TTAB_SN_2018MGR* TOKA_BASE_TTAB_SN_2018MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaTabela2018SN<TOKA_BASE_TTAB_SN_2018MGR>(prOwner, "OKA_BASE_TTAB_SN_2018", prCad, false);
}

TOKA_BASE_TTAB_SN_2018MGR* TOKA_BASE_TTAB_SN_2018MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaTabela2018SN<TOKA_BASE_TTAB_SN_2018MGR>(prOwner, "OKA_BASE_TTAB_SN_2018", prCad, true);
}

TOKA_BASE_TTAB_SN_FAIXAS_2018MGR* TOKA_BASE_TTAB_SN_FAIXAS_2018MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaTabela2018SN<TOKA_BASE_TTAB_SN_FAIXAS_2018MGR>(prOwner, "OKA_BASE_TTAB_SN_FAIXAS_2018", prCad, false);
}

TOKA_BASE_TTAB_SN_FAIXAS_2018MGR* TOKA_BASE_TTAB_SN_FAIXAS_2018MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaTabela2018SN<TOKA_BASE_TTAB_SN_FAIXAS_2018MGR>(prOwner, "OKA_BASE_TTAB_SN_FAIXAS_2018", prCad, true);
}

// The inner joins leave out tables that have no bands and tables whose activity is not registered.
// A null label lists every reference.
void TOKA_BASE_TTAB_SN_2018MGR::GetConsulta(TLabel* prLabel) {
  std::string w =
      "select atv.BDDESCATIV, tab.BDREFERENCIA, f.BDFAIXA, f.BDDE, f.BDATE, f.BDALIQIRPJ, f.BDALIQCSLL, f.BDALIQCOFINS, "
      "f.BDALIQPIS, f.BDALIQCPP, f.BDALIQISS, f.BDALIQICMS, f.BDALIQIPI, f.BDALIQUOTATOTAL, f.BDVLRDEDUZIR, "
      "f.BDALIQEFE_IRPJ, f.BDALIQEFE_CSLL, f.BDALIQEFE_COFINS, f.BDALIQEFE_PIS, f.BDALIQEFE_CPP, f.BDALIQEFE_ISS, "
      "f.BDALIQEFE_IPI, f.BDALIQCBS, f.BDALIQIBS, f.BDALIQEFE_CBS, f.BDALIQEFE_IBS\n"
      "from OKA_BASE_TTAB_SN_2018 tab\n"
      "inner join OKA_BASE_TTAB_SN_FAIXAS_2018 f on (f.bdcodigotabsn = tab.bdcodigotabsn)\n"
      "inner join OKA_BASE_TATIVIDADE_SN atv on ( tab.BDCODATIVSIMPNAC = atv.BDCODATIVSIMPNAC)";
  if (prLabel) {
    const std::string wTexto = prLabel->Caption();
    // Year first, then month: "03/2024" gives "2024" + "03" = "202403". The third character is
    // skipped, and a short text leaves fewer than six characters, which the check below rejects.
    const std::string wRef = Caracteres2018SN(wTexto, 4, 4) + Caracteres2018SN(wTexto, 1, 2);
    // Only a reference of six digits reaches the query.
    if (wRef.size() != 6 || !SoDigitos2018SN(wRef))
      throw EConvertError("Referência inválida na tabela do Simples Nacional: " + wTexto + ".");
    // The reference is joined to the statement as an unquoted number, which is why the digit check
    // has to come first.
    w += "\nwhere tab.BDREFERENCIA = " + wRef;
  }
  CommandText(w);
}

// "202403" becomes "03/2024". A shorter text does not fail but loses its month: "2024" becomes
// "/2024".
std::string TOKA_BASE_TTAB_SN_2018MGR::formatRef(const std::string& prReferencia) {
  return Caracteres2018SN(prReferencia, 5, 2) + "/" + Caracteres2018SN(prReferencia, 1, 4);
}

std::string TOKA_BASE_TTAB_SN_2018MGR::GetRefTabelaAtual(TDateTime prHoje) {
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(prHoje, wAno, wMes, wDia);
  // March 2024 gives 2024 * 100 + 3 = 202403.
  const int wRefHoje = wAno * 100 + wMes;
  std::string wResultado = formatRef(std::to_string(wRefHoje));
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(this));
  // Several activities can share a month, hence DISTINCT. The descending order puts the latest
  // reference in the first row, the only one read.
  w->CommandText("SELECT DISTINCT BDREFERENCIA FROM OKA_BASE_TTAB_SN_2018 WHERE BDREFERENCIA <= " +
                 std::to_string(wRefHoje) + " ORDER BY 1 DESC");
  if (!w->IsEmpty() && !w->FieldByName("BDREFERENCIA").IsNull())
    wResultado = formatRef(std::to_string(w->FieldByName("BDREFERENCIA").AsInteger()));
  return wResultado;
}

// With references 201801, 202401 and 202601 and the current row on 202401, the next is "01/2026"
// and the previous "01/2018". At either end the query is empty and the starting value is returned.
std::string TOKA_BASE_TTAB_SN_2018MGR::RefVizinha(bool prProxima) {
  // Comes from this manager's current row, so a consultation that selects BDREFERENCIA must be
  // open beforehand.
  const int wAtual = FieldByName("BDREFERENCIA").AsInteger();
  std::string wResultado = formatRef(std::to_string(wAtual));
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(this));
  // Comparison and sort direction go together: ascending after the current month, descending
  // before it, so that the first row is the nearest neighbour.
  w->CommandText(prProxima ? "SELECT DISTINCT BDREFERENCIA FROM OKA_BASE_TTAB_SN_2018 WHERE BDREFERENCIA > " +
                                 std::to_string(wAtual) + " ORDER BY 1"
                           : "SELECT DISTINCT BDREFERENCIA FROM OKA_BASE_TTAB_SN_2018 WHERE BDREFERENCIA < " +
                                 std::to_string(wAtual) + " ORDER BY 1 DESC");
  if (!w->IsEmpty() && !w->FieldByName("BDREFERENCIA").IsNull())
    wResultado = formatRef(std::to_string(w->FieldByName("BDREFERENCIA").AsInteger()));
  return wResultado;
}

std::string TOKA_BASE_TTAB_SN_2018MGR::GetNextRef() { return RefVizinha(true); }
std::string TOKA_BASE_TTAB_SN_2018MGR::GetPreviusRef() { return RefVizinha(false); }

}  // namespace escrita
