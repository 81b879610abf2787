/*
 * Reads the export settings kept per company for SPED ICMS and SPED PIS/COFINS. The factories bind
 * a manager to its table, and the query methods then replace that manager's result set, so rows
 * loaded earlier are gone after each of them. Lookups by month first set the period on the manager
 * and then select from a reference view, because the SQL text itself carries no month. The
 * PIS/COFINS export query can also add rows for SCPs, which take most settings from the company
 * they belong to.
 */
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_INT_TSPEDICMSMGR* TOKA_INT_TSPEDICMSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPEDICMSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPEDICMS", prCad, false, false, "", "tbOKA_INT_TSPEDICMS"));
}

TOKA_INT_TSPEDICMSMGR* TOKA_INT_TSPEDICMSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_INT_TSPEDICMS", prCad, false, false, "", "tbOKA_INT_TSPEDICMS");
  // The binding is the same as in CreateMgr apart from the post mode, which has to be changed
  // before the manager is built from it.
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_INT_TSPEDICMSMGR>(prOwner, w);
}

bool TOKA_INT_TSPEDICMSMGR::Inicializa() {
  TOKA_INT_TSPEDICMS::Inicializa();
  return true;
}

void TOKA_INT_TSPEDICMSMGR::getConsulta(int prCodEmp) {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableName());
  // Company 0 means no filter and lists all companies.
  if (prCodEmp != 0) w << " where bdcodemp = " << prCodEmp;
  w << " order by bdcodemp, bdcodigo";
  CommandText(w.Texto());
}

// Returns -1 when the view has no row for the company, otherwise the code of the first row. The
// period must be set before the select, and both it and the loaded row stay on the manager
// afterwards.
int TOKA_INT_TSPEDICMSMGR::getCodigoTipoExp(int prCodEmp, TDateTime prReferencia) {
  SetCompentencia(DateToRef(prReferencia));
  TTextoSQL w("select * from VW_INT_SPEDICMS_REF where bdcodemp = ");
  w << prCodEmp;
  CommandText(w.Texto());
  if (IsEmpty()) return -1;
  First();
  return GetTIPOEXPCODPART();
}

bool TOKA_INT_TSPEDICMSMGR::existeConfiguracao(int prCodEmp, TDateTime prReferencia) {
  // Code 0 is a valid setting, so the test is for 0 or above. Asking this replaces the rows the
  // manager held.
  return getCodigoTipoExp(prCodEmp, prReferencia) >= 0;
}

// The key is obtained from the application server over this manager's connection; the loaded rows
// are not used or changed.
int TOKA_INT_TSPEDICMSMGR::GetChaveServidor(int prCodEmp, int prChave) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChaveConfiguracaoExpSpedFiscal(prCodEmp, prChave);
}

TOKA_INT_TSPED_PIS_COFINSMGR* TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TSPED_PIS_COFINSMGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPED_PIS_COFINS", prCad, false, false, "", "tbOKA_INT_TSPED_PIS_COFINS"));
}

// Case and surrounding blanks are ignored, so " true " counts as set, while "1", "T" and an empty
// text count as not set.
bool TOKA_INT_TSPED_PIS_COFINS::FlagTexto(const std::string& prTexto) { return UpperCase(Trim(prTexto)) == "TRUE"; }

TOKA_INT_TSPED_PIS_COFINSMGR* TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgrRef(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_INT_TSPED_PIS_COFINS", prCad, false, false, "", "TBOKA_INT_TSPED_PIS_COFINS");
  // Takes just the data module, dataset and table from the binding; the post mode and its field,
  // BDREFERENCIA, are given directly.
  return TDAOFactory::CriaDAO<TOKA_INT_TSPED_PIS_COFINSMGR>(prOwner, w.DataModule, w.DataSet, w.Tabela, 0, tpTable,
                                                            std::string("BDREFERENCIA"));
}

void TOKA_INT_TSPED_PIS_COFINSMGR::getConsulta(int prCodEmp) {
  TTextoSQL w("select conf.*, crit.BDCODCRITEXP || ' - ' || crit.BDDESCRICAO  as BDCODCRITDESC from ");
  // The outer join keeps settings without a matching criterion; their description column is then
  // null.
  w.Identificador(GetTableName())
      << " conf left outer join OKA_BASE_TTABCRITESCRIT crit on (crit.BDCODCRIT = conf.BDCODCRIT) ";
  if (prCodEmp != 0) w << " where conf.bdcodemp = " << prCodEmp;
  CommandText(w.Texto());
}

// Unlike getConsulta, company 0 is no wildcard here: it is compared like any other code.
void TOKA_INT_TSPED_PIS_COFINSMGR::getSelect_Edit(int prCodEmp, int prValor) {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableName()) << " where bdcodemp = " << prCodEmp << " and BDCODIGO = " << prValor;
  CommandText(w.Texto());
}

namespace uOKA_INT_TSPEDDBMGR_ {

// Codes 3 and 7 give "3,7". An empty list writes nothing, and "in ()" is not valid SQL, so callers
// test for empty lists first.
void Lista(TTextoSQL& w, const std::vector<int>& prCodigos) {
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i > 0) w << ",";
    w << prCodigos[i];
  }
}

// The view's columns in their order; incidence and criterion come from the SCP's own row when any.
constexpr const char* cColunasVisao[] = {
    "BDCODEMP", "BDCODIGO", "BDINCTRIB", "BDMETODOAPRO", "BDTPCONTAPU", "BDSOMENTEBLOCOP", "BDEXPNFCOMVALENT",
    "BDEXPNFCOMVALSAI", "BDCODCRIT", "BDCODCRITEXP", "BDREFERENCIA", "BDNAOEXPORTARPF", "BDDESONREDZPERFILB",
    "BDRBNCUMTRIBMI", "BDRBNCUMNTMI", "BDRBNCUMEXP", "BDRBCUM", "BDRETPISCOFPERANT", "BDCREDITOSPERANT",
    "BDSEMDADOS", "BDINFCOMP", "BDCREDITODEV", "BDF525RECEITAF500", "BDF550TOTCST", "BDCONTACONTABF120",
    "BDEXPCONTACONTAB", "BDNAOCRED5ANOS", "BDEXPCPFCNPJA100", "BDEXPORTAPORSCP", "BDCONTROLCRED",
    "BDCREDANTERIOR", "BDABATERESSARCIM", "BDORDENACRED", "BDNAOUTILIZARCRE", "BDNAOUTILIZARCRED_201_208"};

bool DaLinhaDaSCP(const std::string& prColuna) {
  return prColuna == "BDINCTRIB" || prColuna == "BDCODCRIT" || prColuna == "BDCODCRITEXP";
}

}  // namespace uOKA_INT_TSPEDDBMGR_

// With companies {1} and SCPs {5}, the first half gives company 1's settings and the second gives
// a row under code 5 with its owner's settings. The company list does not limit the second half:
// an SCP is returned even if its owner is not listed. No companies means all those in the view.
bool TOKA_INT_TSPED_PIS_COFINSMGR::GetDadosExportacao(const std::vector<int>& prEmpresas, int prReferencia,
                                                      const std::vector<int>& prSCPs) {
  namespace n = uOKA_INT_TSPEDDBMGR_;
  SetCompentencia(prReferencia);
  TTextoSQL w(" SELECT BDCODEMP, REF.* FROM VW_INT_SPEDPISCOFINS_REF REF");
  if (!prEmpresas.empty()) {
    w << " where (BDCODEMP in (";
    n::Lista(w, prEmpresas);
    w << "))";
  }
  if (!prSCPs.empty()) {
    if (prEmpresas.empty())
      w << " where ";
    else
      w << " AND ";
    // Listed SCPs are kept out of the first half, otherwise one with settings of its own would
    // come back twice.
    w << "BDCODEMP NOT IN (";
    n::Lista(w, prSCPs);
    w << ") UNION ALL SELECT COALESCE(SCP.BDCODEMPSCP, REF.BDCODEMP) BDCODEMP";
    // UNION ALL matches columns by position, so this list must follow the view's column order and
    // count; a column added to the view has to be added to the list as well.
    for (const char* c : n::cColunasVisao) {
      const std::string wColuna(c);
      if (wColuna == "BDCODEMP") {
        // The view's own company column repeats the SCP's code: both columns of that name agree.
        w << ", COALESCE(SCP.BDCODEMPSCP, REF.BDCODEMP)";
      } else if (n::DaLinhaDaSCP(wColuna)) {
        // The owner's value is used when the SCP has no row or holds null there. Taking the first
        // row keeps the subquery to a single value.
        w << ", COALESCE((select first 1 ";
        w.Identificador("SPED." + wColuna)
            << " from VW_INT_SPEDPISCOFINS_REF SPED  where SPED.BDCODEMP = SCP.BDCODEMPSCP ), ";
        w.Identificador("REF." + wColuna) << ")";
      } else {
        w << ", ";
        w.Identificador("REF." + wColuna);
      }
    }
    // The right join keeps an SCP whose owner has no settings; the columns taken from the owner
    // are then null.
    w << " FROM VW_INT_SPEDPISCOFINS_REF REF RIGHT JOIN TEMPRESAS_SCP SCP ON (SCP.BDCODEMP = REF.BDCODEMP)"
         " WHERE SCP.BDCODEMPSCP IN (";
    n::Lista(w, prSCPs);
    w << ")";
  }
  CommandText(w.Texto());
  // True leaves the rows loaded for the caller to read.
  return !IsEmpty();
}

// Reads one company's own row as the view gives it, without the owner's settings being applied to
// an SCP.
bool TOKA_INT_TSPED_PIS_COFINSMGR::GetDadosExportacao(int prCodEmp, int prReferencia) {
  SetCompentencia(prReferencia);
  TTextoSQL w("SELECT REF.* FROM VW_INT_SPEDPISCOFINS_REF REF WHERE REF.BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto());
  return !IsEmpty();
}

}  // namespace escrita
