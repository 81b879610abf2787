/*
 * Reads and numbers the withholding parameter rows, and turns the row that applies to a company
 * and month into a plain record. The choice of row is made wholly in SQL by GetSQLConfiguracao;
 * getConfiguracao runs that text on its own dataset and copies the columns out. getConsulta uses
 * the same dataset, so either call replaces the rows the other had opened.
 */
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_INT_TRETENCAOMGR* TOKA_INT_TRETENCAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TRETENCAOMGR>(prOwner, LigacaoTabela("OKA_INT_TRETENCAO", prCad));
}

TOKA_INT_TRETENCAOMGR* TOKA_INT_TRETENCAOMGR::CreateMgrRef(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_INT_TRETENCAO", prCad);
  return TDAOFactory::CriaDAO<TOKA_INT_TRETENCAOMGR>(prOwner, w.DataModule, w.DataSet, w.Tabela, 0, tpTable,
                                                     std::string("BDREFERENCIA"));
}

int TOKA_INT_TRETENCAOMGR::GetCodigo_Servidor(int prCodigo) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetChave_OKA_INT_TRETENCAO(prCodigo, 1);
}

void TOKA_INT_TRETENCAOMGR::getConsulta(int prEmpresa) {
  // Left joins keep a parameter row whose indicator or natures are blank, with Null texts. The
  // nature table is joined once per tax under its own alias, since one row can carry a different
  // nature for each.
  TTextoSQL w(
      "select R.*, IND.BDDESCRICAO as BDDESCINDNAT, IND.BDREGEXP as BDREFEXPINDNAT, "
      "NPIS.BDCODNATRENDDESC as BDNATPIS, NCOF.BDCODNATRENDDESC as BDNATCOFINS, "
      "NCSLL.BDCODNATRENDDESC as BDNATCSLL, NIRRF.BDCODNATRENDDESC as BDNATIRRF "
      "from OKA_INT_TRETENCAO R "
      "left outer join OKA_BASE_TIND_NAT_RET IND on (IND.BDCODIND_NAT_RET = R.BDCODIND_NAT_RET) "
      "left outer join OKA_BASE_TNATREND NPIS on (NPIS.BDCODNATREND = R.BDNATRENDPIS) "
      "left outer join OKA_BASE_TNATREND NCOF on (NCOF.BDCODNATREND = R.BDNATRENDCOFINS) "
      "left outer join OKA_BASE_TNATREND NCSLL on (NCSLL.BDCODNATREND = R.BDNATRENDCSLL) "
      "left outer join OKA_BASE_TNATREND NIRRF on (NIRRF.BDCODNATREND = R.BDNATRENDIRRF)");
  if (prEmpresa != 0) w << " where R.BDCODEMP = " << prEmpresa;
  CommandText(w.Texto());
}

std::string TOKA_INT_TRETENCAOMGR::GetSQLConfiguracao(int prEmpresa, int prReferencia) {
  const std::string e = std::to_string(prEmpresa);
  const std::string r = std::to_string(prReferencia);
  // The four parts keep their order through BDPRIORIDADE (a union has none of its own).
  auto wParte = [&](int prPrioridade, const std::string& prEmpresaCond, const char* prRefCond, const char* prOrdem) {
    // Each part is wrapped in a select of its own so that its "first 1" and "order by" act inside
    // it and not on the union. With company rows 202301 and 202406 and month 202405, part 1 yields
    // 202301 and part 2 yields 202406; priority 1 wins. With month 202212 part 1 is empty and part
    // 2 yields 202301.
    return "select " + std::to_string(prPrioridade) + " as BDPRIORIDADE, x.* from (select first 1 t.* from " +
           "OKA_INT_TRETENCAO t where " + prEmpresaCond + " and t.BDREFERENCIA " + prRefCond + " " + r +
           " order by t.BDREFERENCIA " + prOrdem + ") x";
  };
  return "select first 1 c.* from (" + wParte(1, "t.BDCODEMP = " + e, "<=", "desc") + " union all " +
         wParte(2, "t.BDCODEMP = " + e, ">", "asc") + " union all " + wParte(3, "t.BDCODEMP is null", "<=", "desc") +
         " union all " + wParte(4, "t.BDCODEMP is null", ">", "asc") + ") c order by c.BDPRIORIDADE";
}

std::unique_ptr<TObjConfIntRetencao> TOKA_INT_TRETENCAOMGR::getConfiguracao(int prEmpresa, int prReferencia) {
  auto w = std::make_unique<TObjConfIntRetencao>();
  w->CodEmp = prEmpresa;
  CommandText(GetSQLConfiguracao(prEmpresa, prReferencia));
  // With no row the record goes back with only the company set, so callers get a record and not a
  // null pointer.
  if (IsEmpty()) return w;
  First();
  auto i = [&](const char* prCampo) { return FN(prCampo).AsInteger(); };
  w->Codigo = i("BDCODIGO");
  w->CodRecPIS = i("BDCODRECPIS");
  w->CodRecCofins = i("BDCODRECCOFINS");
  w->CodRecCSLL = i("BDCODRECCSLL");
  w->CodRecIR = i("BDCODRECIR");
  w->CodRecINSS = i("BDCODRECINSS");
  w->Referencia = i("BDREFERENCIA");
  w->CodNatPIS = i("BDNATRENDPIS");
  w->CodNatCOFINS = i("BDNATRENDCOFINS");
  w->CodNatCSLL = i("BDNATRENDCSLL");
  w->CodNatIRRF = i("BDNATRENDIRRF");
  // A Null or zero indicator leaves the record's own initial value in place.
  if (i("BDCODIND_NAT_RET") > 0) w->CodIND_Nat_Ret = i("BDCODIND_NAT_RET");
  return w;
}

}  // namespace escrita
