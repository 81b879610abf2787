/*
 * Queries the document adjustment codes and turns a code list file into an SQL script. The
 * consultations each build a text and hand it to CommandText, which replaces the manager's
 * previous result. ImportarArquivo first loads the stored codes and the states into memory, then
 * decides line by line between update and insert, and saves the statements at the end. FStatus is
 * shared between that run and Notification, which clears it if the progress frame is destroyed
 * meanwhile.
 */
#include "core/uOKA_BASE_TTABCODAJUDBMGR.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "core/uLayoutCodigosAjuste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

TOKA_BASE_TTABCODAJUMGR* TOKA_BASE_TTABCODAJUMGR::CreateMGR(TComponent* AOwner, bool Cadastro) {
  return CriaMgrTabela<TOKA_BASE_TTABCODAJUMGR>(
      AOwner, LigacaoTabela("OKA_BASE_TTABCODAJU", Cadastro, false, false, "", "TBOKA_BASE_TTABCODAJU"));
}

bool TOKA_BASE_TTABCODAJUMGR::Inicializa() {
  TOKA_BASE_TTABCODAJU::Inicializa();
  ArrCampos.clear();
  FStatus = nullptr;
  return true;
}

TOKA_BASE_TTABCODAJUMGR::~TOKA_BASE_TTABCODAJUMGR() { FStatus = nullptr; }

namespace {

TTextoSQL CodAjuSelectConsulta() {
  return TTextoSQL(
      "select ttab.BDCODAJU, tuf.bdsiglauf, ttab.BDCODAJUPAD, ttab.BDDESCAJU, ttab.BDPREFIXOCODAJU, ttab.BDDATAINI, "
      "ttab.BDDATAFIM from OKA_BASE_TTABCODAJU ttab inner join tuf on (tuf.bdcoduf = ttab.bdcoduf) ");
}

// States that publish their own table of document adjustment codes.
constexpr int CODAJU_ESTADOS_TABELA_PROPRIA[] = {2, 6, 9, 10, 11, 12, 14, 15, 18, 19, 22, 24, 25};

}  // namespace

// The inner join in the shared select leaves out codes whose BDCODUF is null, so 0 lists the codes
// of every state but not those without one.
void TOKA_BASE_TTABCODAJUMGR::getConsulta(int prCodUf) {
  TTextoSQL w = CodAjuSelectConsulta();
  if (prCodUf != 0) w << " where ttab.bdcoduf = " << prCodUf;
  CommandText(w.Texto());
}

void TOKA_BASE_TTABCODAJUMGR::getConsulta(const std::string& prSiglaUf) {
  TTextoSQL w = CodAjuSelectConsulta();
  w << " where tuf.BDSIGLAUF = ";
  w.Literal(prSiglaUf);
  CommandText(w.Texto());
}

// The condition comes without the word "where", which is added here. Both tables have BDCODUF, so
// a condition on it must carry the alias, as in "tt.bdcoduf = 35".
void TOKA_BASE_TTABCODAJUMGR::Select_LoadDaoSelect(const TTextoSQL& prCodAju) {
  TTextoSQL w("select tt.*, uf.bdsiglauf from OKA_BASE_TTABCODAJU tt inner join TUF uf on (uf.bdcoduf = tt.bdcoduf) ");
  if (!prCodAju.Vazio()) w << " where " << prCodAju;
  CommandText(w.Texto());
}

void TOKA_BASE_TTABCODAJUMGR::GetSelectCATSP() {
  CommandText(
      " SELECT TTAB.*, TUF.BDSIGLAUF FROM OKA_BASE_TTABCODAJU TTAB INNER JOIN TUF ON (TUF.BDCODUF = TTAB.BDCODUF)"
      " WHERE BDCODAJUPAD IN( 'SP90090104', 'SP90090278')");
}

void TOKA_BASE_TTABCODAJUMGR::GetSelectSEFSCSubApuracao() {
  CommandText(
      "SELECT TTAB.*, TUF.BDSIGLAUF FROM OKA_BASE_TTABCODAJU TTAB INNER JOIN TUF ON (TUF.BDCODUF = TTAB.BDCODUF) "
      "WHERE BDCODAJUPAD IN ('SC23000001','SC53000001','SC53001001','SC63000999','SC73000999','SC24000001',"
      "'SC54000001','SC54000002','SC64000999','SC74000999')");
}

// The text starts with " and", so it has to follow an existing condition. State 6 is in the list
// and gives " and BDCODUF = 6"; state 1 is not and gives " and BDCODUF is null".
std::string TOKA_BASE_TTABCODAJUMGR::GetUFEmpresaSearch(int prCod) {
  for (int w : CODAJU_ESTADOS_TABELA_PROPRIA)
    if (w == prCod) return " and BDCODUF = " + std::to_string(prCod);
  // The codes without state (a comparison with null would find none).
  return " and BDCODUF is null";
}

std::string TOKA_BASE_TTABCODAJUMGR::ArquivoScriptCodAjuste() {
  return (std::filesystem::path(TAmbiente::GetPastaPrograma()) / "Temp" / "CodAjuste.txt").string();
}

namespace {

// A date field of the script: 'mm-dd-yyyy' quoted, or null when empty.
std::string CodAjuDataScript(const std::string& prCampo) {
  // Expects a date already checked by the caller: "31012020" becomes '01-31-2020'. The word null
  // is returned without quotes, so that SQL reads it as a null and not as text.
  if (prCampo.empty()) return "null";
  return QuotedStr(DataDDMMAAAAParaMMDDAAAA(prCampo));
}

}  // namespace

bool TOKA_BASE_TTABCODAJUMGR::ImportarArquivo(const std::string& prArquivo) {
  FStatus = TfrStatusProcesso::createStatusProcess(this, tspSingleProgressCancel);
  // Asks to be told when the frame is destroyed, so that Notification can clear FStatus; this is
  // why later uses test the pointer first.
  FStatus->FreeNotification(this);
  FStatus->setProcessCaption("Extraindo códigos de ajuste, aguarde...");
  TStringList wScript;
  bool wOk = true;
  try {
    // Existing codes (trimmed code and description) and states.
    std::set<std::pair<std::string, std::string>> wExistentes;
    std::map<std::string, int> wEstados;
    // The query manager is borrowed from a pool and must go back on both paths: the catch returns
    // it before rethrowing, the normal path after the block.
    TSQLMGR* wSQL = getSQLMgr_do_Pool();
    try {
      wSQL->SetConexao(&Conexao());
      wSQL->CommandText("select BDCODAJUPAD, BDDESCAJU from OKA_BASE_TTABCODAJU");
      for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
        wExistentes.emplace(Trim(wSQL->FN("BDCODAJUPAD").AsString()), Trim(wSQL->FN("BDDESCAJU").AsString()));
      wSQL->CommandText("select BDCODUF, BDSIGLAUF from TUF");
      for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
        wEstados[UpperCase(wSQL->FN("BDSIGLAUF").AsString())] = wSQL->FN("BDCODUF").AsInteger();
    } catch (...) {
      devolveSQLMgr_Pool(wSQL);
      throw;
    }
    devolveSQLMgr_Pool(wSQL);

    TStringList wLinhas;
    // A file that does not exist counts as zero lines: the loop is skipped, no script is saved and
    // the method still answers true.
    if (std::filesystem::exists(prArquivo)) wLinhas.LoadFromFile(prArquivo);
    const int wTotal = wLinhas.Count();
    for (int i = 0; i < wTotal; ++i) {
      if (FStatus && FStatus->getCancel()) break;
      // Missing fields read empty (an end date left out is null).
      ArrCampos = SplitCamposLinha(wLinhas[i]);
      // The resize has to come before the references to the fields below are taken, since it may
      // move the elements. Fields beyond the fourth are kept but not used.
      ArrCampos.resize(std::max<size_t>(ArrCampos.size(), 4));
      const std::string& wCodigo = ArrCampos[0];
      if (Length(wCodigo) != 10 || !PrefixoCodigoAjusteValido(wCodigo)) continue;
      // An empty date passes and becomes null in the script; one malformed date is enough to drop
      // the line.
      if ((!ArrCampos[2].empty() && !DataDDMMAAAAValida(ArrCampos[2])) ||
          (!ArrCampos[3].empty() && !DataDDMMAAAAValida(ArrCampos[3])))
        continue;
      const std::string wIni = CodAjuDataScript(ArrCampos[2]);
      const std::string wFim = CodAjuDataScript(ArrCampos[3]);
      const std::string& wDesc = ArrCampos[1];
      // Code and description are compared together, so a stored code that arrives with a new
      // description takes the insert branch.
      if (wExistentes.count({Trim(wCodigo), Trim(wDesc)})) {
        wScript.Add("update OKA_BASE_TTABCODAJU set bddataini = " + wIni + "," + " bddatafim = " + wFim +
                    " where bdcodajupad = " + QuotedStr(wCodigo) + " and bddescaju = " + QuotedStr(wDesc) + ";");
      } else {
        // Copy counts from 1, so "SP90090104" yields "SP", looked up in upper case as the map keys
        // were stored. Letters that match no state write null as the state.
        auto it = wEstados.find(UpperCase(Copy(wCodigo, 1, 2)));
        const std::string wUF = it == wEstados.end() ? "null" : std::to_string(it->second);
        wScript.Add(
            "insert into OKA_BASE_TTABCODAJU (bdcodaju, bdcoduf, bdcodajupad, bddescaju, bdprefixocodaju, bddataini, "
            "bddatafim) values (null, " +
            wUF + ", " + QuotedStr(wCodigo) + ", " + QuotedStr(wDesc) + ", " +
            std::to_string(PrefixoCodigoAjuste(wCodigo)) + ", " + wIni + ", " + wFim + ");");
      }
      // At i = 49 of 200 lines this gives 50 * 100 / 200 = 25. The division cannot meet a zero
      // total, as the loop body then never runs. Skipped lines bypass this step, but the next
      // accepted line catches up because the figure comes from i.
      if (FStatus) FStatus->setPrimaryStatusProgress((i + 1) * 100 / wTotal);
    }
    if (wScript.Count() > 0) {
      const std::string wArquivo = ArquivoScriptCodAjuste();
      // The Temp folder may not exist yet; creating it again when it does is harmless.
      std::filesystem::create_directories(std::filesystem::path(wArquivo).parent_path());
      wScript.SaveToFile(wArquivo);
    }
  } catch (const std::exception& e) {
    wOk = false;
    if (FStatus) FStatus->Finalize();
    DlgErroOk(std::string("Erro ao extrair os códigos de ajuste: ") + e.what());
  }
  if (wOk && wScript.Count() > 0) DlgInfOk("Códigos de ajuste atualizados com sucesso!");
  if (FStatus) {
    // The member is cleared before the frame is finalized and deleted, so nothing reached during
    // its destruction finds a dying frame in FStatus.
    TfrStatusProcesso* w = FStatus;
    FStatus = nullptr;
    w->Finalize();
    delete w;
  }
  return wOk;
}

void TOKA_BASE_TTABCODAJUMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TTABCODAJU::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FStatus) FStatus = nullptr;
}

}  // namespace escrita
