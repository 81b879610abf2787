/*
 * Maintains Simples Nacional configurations by municipal activity and the tax rows beneath them.
 * CreateMgr builds a configuration manager together with its tax-row child, both in the same mode.
 * The query methods assemble SQL text and open it on the manager, or on a dataset the caller
 * passes in, while the duplicate checks only ask whether a row exists. New numbers come from the
 * application server. A tax row is found by plan, activity, city, municipal activity and
 * configuration, so these five values travel together through the tax-row methods.
 */
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace {
// Passing the value through an integer means only a number enters the SQL text, which is why the
// callers concatenate the result without quotes.
std::string InteiroAtvmSN(const Variant& prValor) { return std::to_string(prValor.AsInteger()); }
}  // namespace

// ---- Configurations ----------------------------------------------------------------------------------

TOKA_BASE_TCONFATVMSNMGR::~TOKA_BASE_TCONFATVMSNMGR() {
  // The child is deleted here explicitly although it was created with this manager as owner;
  // clearing the pointer afterwards leaves no dangling reference for the rest of the destruction.
  delete FOKA_BASE_TCONFATVMSN_TRIB;
  FOKA_BASE_TCONFATVMSN_TRIB = nullptr;
}

TOKA_BASE_TCONFATVMSNMGR* TOKA_BASE_TCONFATVMSNMGR::CreateMgr(TComponent* Owner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TCONFATVMSNMGR>(
      Owner, LigacaoTabela("OKA_BASE_TCONFATVMSN", prCad, false, false, "", "TBOKA_BASE_TCONFATVMSN"));
  // Attached only once the manager exists, because the child needs it as owner. The same prCad
  // keeps parent and child on the same kind of connection.
  w->FOKA_BASE_TCONFATVMSN_TRIB = TOKA_BASE_TCONFATVMSN_TRIBMGR::CreateMgr(w, prCad);
  return w;
}

bool TOKA_BASE_TCONFATVMSNMGR::Inicializa() {
  bool w = TOKA_BASE_TCONFATVMSN::Inicializa();
  // Clears the pointer without deleting anything, so calling this after CreateMgr has attached the
  // child would lose the manager's reference to it.
  FOKA_BASE_TCONFATVMSN_TRIB = nullptr;
  return w;
}

std::string TOKA_BASE_TCONFATVMSNMGR::GetAtividadeSN(TEdit_Codigo_Search_KVT* prEditEmp,
                                                     TEdit_Date_Padrao_KVT* prEditDataLan) {
  return TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(prEditEmp, prEditDataLan);
}

void TOKA_BASE_TCONFATVMSNMGR::GetConsulta(const std::string& prAtv, int prCid, int prAtvm, int prConf, int prPlano,
                                           int prCodBaseSN) {
  TStringListSQL w;
  w.Add(" SELECT sn.BDCODATVM, sn.bdcodativsimpnac, atvsn.BDDESCATIV, SN.bdcodconfatvmsn, SN.bdcodbasesn, "
        "atvm.BDCODMUNATVM, ");
  w.Add("        SNI.bddescimp, SN.bdcodtipoimposto, SNIT.bddesctipoimp, SNB.BDDESC, SN.BDCODCID, CID.BDNOMCID, "
        "SN.BDCODIMPOSTO, SN.BDCODPLANOCONFSN, ");
  w.Add("        sn.BDPREPONDERANTE, SN.BDFORMULASUB, SN.BDFORMULAADI ");
  w.Add(" from OKA_BASE_TCONFATVMSN SN ");
  // Outer joins keep a configuration in the result even when its tax, tax type, base, city or
  // activity has no matching row; the description is then null.
  w.Add(" left outer join OKA_BASE_TCADIMPOSTOSN SNI on (SNI.bdcodimposto = SN.bdcodimposto) ");
  w.Add(" left outer join OKA_BASE_TCADTIPOIMPOSTO SNIT on (SNIT.bdcodtipoimposto = SN.bdcodtipoimposto) ");
  w.Add(" left outer join OKA_BASE_TCADBASESN SNB on (SNB.bdcodbasesn = SN.bdcodbasesn) ");
  w.Add(" left outer join TCIDADE CID on (CID.bdcodcid = SN.bdcodcid) ");
  w.Add(" left outer join TATVMUNICIPAL atvm on (atvm.BDCODATVM = SN.BDCODATVM) ");
  w.Add(" left outer join OKA_BASE_TATIVIDADE_SN atvsn on (atvsn.BDCODATIVSIMPNAC = SN.BDCODATIVSIMPNAC) ");
  // City and municipal activity are compared even when 0, unlike the three filters below, which
  // apply only above 0. With prConf 0, prPlano 3 and prCodBaseSN 0, the only addition is " and
  // SN.BDCODPLANOCONFSN = 3".
  w.Add(" where SN.BDCODATIVSIMPNAC in (" + ListaInSN(prAtv) + ") and SN.BDCODCID = " + std::to_string(prCid) +
        " and SN.BDCODATVM = " + std::to_string(prAtvm));
  if (prConf > 0) w.Add(" and SN.bdcodconfatvmsn = " + std::to_string(prConf));
  if (prPlano > 0) w.Add(" and SN.BDCODPLANOCONFSN = " + std::to_string(prPlano));
  if (prCodBaseSN > 0) w.Add(" and SN.BDCODBASESN = " + std::to_string(prCodBaseSN));
  w.Add(" order by SN.bdcodativsimpnac, SN.bdcodconfatvmsn");
  CommandText(w.GetSQL());
}

void TOKA_BASE_TCONFATVMSNMGR::SetDaoFactorySN(TDAOFactory* prDao, int prCodCid, int prCodAtvM,
                                               const std::string& prATVs, int prPlanoConfSN) {
  if (!prDao) return;
  TTextoSQL wLista;
  // The activity list goes to the stored procedure as one quoted text argument, not as an SQL "in"
  // list. The procedure's arguments are positional: activities, city, municipal activity, plan,
  // which differs from the parameter order of this method.
  wLista.Literal(ListaCodigosSN(prATVs));
  prDao->CommandText("select * from OKA_SP_BASE_CONFBASESNATVM(" + wLista.Texto() + ", " + std::to_string(prCodCid) +
                     ", " + std::to_string(prCodAtvM) + ", " + std::to_string(prPlanoConfSN) + ")");
}

bool TOKA_BASE_TCONFATVMSNMGR::ExistePreponderante(int prCODATIVSIMPNAC, int prCodCid, int prCodAtvM,
                                                   int prCodConfAtvmSN, int prPlano) {
  std::string w = "select first 1 BDCODCONFATVMSN from OKA_BASE_TCONFATVMSN where BDCODATIVSIMPNAC = " +
                  std::to_string(prCODATIVSIMPNAC) + " and BDCODCID = " + std::to_string(prCodCid) +
                  " and BDCODATVM = " + std::to_string(prCodAtvM) + " and BDCODPLANOCONFSN = " +
                  std::to_string(prPlano) + " and upper(BDPREPONDERANTE) = 'TRUE'";
  // When editing configuration 5, row 5 is left out so it does not conflict with itself; with 0,
  // as for a new configuration, any preponderant row counts.
  if (prCodConfAtvmSN > 0) w += " and BDCODCONFATVMSN <> " + std::to_string(prCodConfAtvmSN);
  return ExisteLinhaSN(this, w);
}

bool TOKA_BASE_TCONFATVMSNMGR::GetJaLancado(const Variant& prCODATIVSIMPNAC, const Variant& prCODCID,
                                            const Variant& prCODATVM, const Variant& prCODCONFATVMSN,
                                            const Variant& prCODBASESN, const Variant& prCODIMPOSTO,
                                            const Variant& prCODTIPOIMPOSTO) {
  std::string w = "select first 1 BDCODCONFATVMSN from OKA_BASE_TCONFATVMSN where BDCODATIVSIMPNAC = " +
                  InteiroAtvmSN(prCODATIVSIMPNAC) + " and BDCODCID = " + InteiroAtvmSN(prCODCID) +
                  " and BDCODATVM = " + InteiroAtvmSN(prCODATVM);
  // A null argument drops its condition and so widens the search: with base 2 and both tax
  // arguments null, any configuration of base 2 matches, whatever its tax.
  if (!prCODBASESN.IsNull()) w += " and BDCODBASESN = " + InteiroAtvmSN(prCODBASESN);
  if (!prCODIMPOSTO.IsNull()) w += " and BDCODIMPOSTO = " + InteiroAtvmSN(prCODIMPOSTO);
  if (!prCODTIPOIMPOSTO.IsNull()) w += " and BDCODTIPOIMPOSTO = " + InteiroAtvmSN(prCODTIPOIMPOSTO);
  if (!prCODCONFATVMSN.IsNull()) w += " and BDCODCONFATVMSN <> " + InteiroAtvmSN(prCODCONFATVMSN);
  return ExisteLinhaSN(this, w);
}

int TOKA_BASE_TCONFATVMSNMGR::GetChaveServidor(int prPlanoSN, int prAtividade, int prCodATVM, int prCIDADE,
                                               int prChave, int prQtdChave) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return w->GetChave_OKA_BASE_TCONFATVMSN(prPlanoSN, prAtividade, prCodATVM, prCIDADE, prChave, prQtdChave);
}

// ---- Tax breakdown -------------------------------------------------------------------------------------

TOKA_BASE_TCONFATVMSN_TRIBMGR* TOKA_BASE_TCONFATVMSN_TRIBMGR::CreateMgr(TComponent* Owner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFATVMSN_TRIBMGR>(
      Owner, LigacaoTabela("OKA_BASE_TCONFATVMSN_TRIB", prCad, false, false, "", "TBOKA_BASE_TCONFATVMSN_TRIB"));
}

namespace {
// Shared by both grid queries so they select the same rows. It refers to the table as t and starts
// with a space, so a query using it must give the tax-row table that alias.
std::string FiltroConfAtvmSN(int prPlano, int prAtv, int prCid, int prAtvm, int prConf) {
  return " where t.BDCODPLANOCONFSN = " + std::to_string(prPlano) + " and t.BDCODATIVSIMPNAC = " +
         std::to_string(prAtv) + " and t.BDCODCID = " + std::to_string(prCid) + " and t.BDCODATVM = " +
         std::to_string(prAtvm) + " and t.BDCODCONFATVMSN = " + std::to_string(prConf);
}
}  // namespace

void TOKA_BASE_TCONFATVMSN_TRIBMGR::SelectGridCadastroFaixas(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE,
                                                             int PRCODATVM, int PRCODCONFATVMSN) {
  CommandText("Select t.*,t.BDCODIMPOSTO BDCODIMPOSTODESC from " + GetTableNamePhysicist() + " t" +
              FiltroConfAtvmSN(prCODPLANOCONFSN, PRCODATIVSIMPNAC, PRCIDADE, PRCODATVM, PRCODCONFATVMSN) +
              " order by t.BDORDEMATVTRIB");
}

void TOKA_BASE_TCONFATVMSN_TRIBMGR::GetSelectRefreshGridAux(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE,
                                                            int PRCODATVM, int PRCODCONFATVMSN) {
  // The coalesce around the tax type's description matters because joining text to null gives null
  // in SQL: without it, a row lacking a tax type would lose its reduction text too. A null or zero
  // reduction adds nothing.
  CommandText(
      "select t.*, imp.bddescimp, coalesce(tp.bddesctipoimp, '')"
      " || iif(coalesce(t.BDPERCREDBASEISS, 0) > 0, ' - ' || FN_OKA_SN_PERCENTUAL(t.BDPERCREDBASEISS) || '% redução base ISS ', '')"
      " bddesctipoimp"
      " from OKA_BASE_TCONFATVMSN_TRIB t"
      " left outer join OKA_BASE_TCADIMPOSTOSN imp on (imp.bdcodimposto = t.bdcodimposto)"
      " left outer join OKA_BASE_TCADTIPOIMPOSTO tp on (tp.bdcodtipoimposto = t.bdcodtipoimposto)" +
      FiltroConfAtvmSN(prCODPLANOCONFSN, PRCODATIVSIMPNAC, PRCIDADE, PRCODATVM, PRCODCONFATVMSN) +
      " order by t.BDORDEMATVTRIB");
}

void TOKA_BASE_TCONFATVMSN_TRIBMGR::SetGeraTributos(int prPlano, int prAtividade, int prCidade, int prATVM, int prBase,
                                                    TDAOFactory* prdaoConsulta) {
  // The pairs are the key values common to the generated rows; the order column is passed by name
  // because its value changes from row to row.
  GeraTributosMemoriaSN(this, prdaoConsulta, prBase, "BDORDEMATVTRIB",
                        {{"BDCODPLANOCONFSN", Variant(prPlano)},
                         {"BDCODATIVSIMPNAC", Variant(prAtividade)},
                         {"BDCODCID", Variant(prCidade)},
                         {"BDCODATVM", Variant(prATVM)},
                         {"BDCODCONFATVMSN", Variant(0)}});
}

bool TOKA_BASE_TCONFATVMSN_TRIBMGR::GetImpostoTributacaoJaExistente(
    const Variant& prCodConfSN, const Variant& prAtv, const Variant& prCidade, const Variant& prAtividadeMunicipal,
    const Variant& prORDEMTRIB, const Variant& prCODIMPOSTO, const Variant& prCODPLANOCONFSN) {
  std::string w = "select first 1 BDORDEMATVTRIB from OKA_BASE_TCONFATVMSN_TRIB where BDCODPLANOCONFSN = " +
                  InteiroAtvmSN(prCODPLANOCONFSN) + " and BDCODATIVSIMPNAC = " + InteiroAtvmSN(prAtv) +
                  " and BDCODCID = " + InteiroAtvmSN(prCidade) + " and BDCODATVM = " +
                  InteiroAtvmSN(prAtividadeMunicipal) + " and BDCODIMPOSTO = " + InteiroAtvmSN(prCODIMPOSTO);
  // With configuration 2, order 3 and tax 1, a match is a row of configuration 2 with tax 1 whose
  // order is not 3. A null configuration searches all configurations under the same key.
  if (!prCodConfSN.IsNull()) w += " and BDCODCONFATVMSN = " + InteiroAtvmSN(prCodConfSN);
  if (!prORDEMTRIB.IsNull()) w += " and BDORDEMATVTRIB <> " + InteiroAtvmSN(prORDEMTRIB);
  return ExisteLinhaSN(this, w);
}

int TOKA_BASE_TCONFATVMSN_TRIBMGR::GetChaveServidor(int prCODPLANOCONFSN, int PRCODATIVSIMPNAC, int PRCIDADE,
                                                    int PRCODATVM, int PRCODCONFATVMSN, int prChave, int prQtdChave) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // Municipal activity and city swap places here relative to this method's parameters. Both are
  // plain integers, so the compiler would not notice if they were put back in signature order.
  return w->GetChave_OKA_BASE_TCONFATVMSN_TRIB(prCODPLANOCONFSN, PRCODATIVSIMPNAC, PRCODATVM, PRCIDADE,
                                               PRCODCONFATVMSN, prChave, prQtdChave);
}

}  // namespace escrita
