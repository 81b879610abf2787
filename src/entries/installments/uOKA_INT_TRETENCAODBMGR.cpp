#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"

namespace escrita {

TOKA_INT_TRETENCAOMGR* TOKA_INT_TRETENCAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TRETENCAOMGR>(prOwner, LigacaoTabela("OKA_INT_TRETENCAO", prCad));
}

std::string TOKA_INT_TRETENCAOMGR::GetSQLConfiguracao(int prEmpresa, int prReferencia) {
  const std::string e = std::to_string(prEmpresa);
  const std::string r = std::to_string(prReferencia);
  // The four parts keep their order through BDPRIORIDADE (a union has none of its own).
  auto wParte = [&](int prPrioridade, const std::string& prEmpresaCond, const char* prRefCond, const char* prOrdem) {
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
  if (i("BDCODIND_NAT_RET") > 0) w->CodIND_Nat_Ret = i("BDCODIND_NAT_RET");
  return w;
}

}  // namespace escrita
