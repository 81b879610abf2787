#include "plans/state/uOKA_BASE_TPLANOACOESCAT42SPDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TOKA_BASE_TVINCPLANOCAT42SPMGR* TOKA_BASE_TVINCPLANOCAT42SPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TVINCPLANOCAT42SPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TVINCPLANOCAT42SP", prCad, false, false, "", "tbOKA_BASE_TVINCPLANOCAT42SP"));
}

TOKA_BASE_TPLANOACOESCAT42SPMGR* TOKA_BASE_TPLANOACOESCAT42SPMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOACOESCAT42SPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOACOESCAT42SP", prCad, false, false, "", "tbOKA_BASE_TPLANOACOESCAT42SP"));
  w->SetDAOVinc(TOKA_BASE_TVINCPLANOCAT42SPMGR::CreateMgr(w, prCad));
  return w;
}

void TOKA_BASE_TPLANOACOESCAT42SPMGR::find(int prCode, int prKey) {
  TTextoSQL w(
      "select SP.*, TER.BDNOME as BDNOMETER, ENQ.BDCODENQ || '-' || ENQ.BDDESCRIPTION as BDENQFED, "
      "PRO.BDDESCRICAOUNICA as BDDESCPROD from OKA_BASE_TPLANOACOESCAT42SP SP "
      "left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = SP.BDCODTER) "
      "left outer join OKA_BASE_TTABENQLEGALCAT42 ENQ on (ENQ.BDCODENQ = SP.BDCODENQ) "
      "left outer join TCADPRO PRO on (PRO.BDCODPROD = SP.BDCODPROD)");
  if (prCode > 0) {
    w << " where SP.BDCODPLACAT42SP = " << prCode;
    if (prKey > 0) w << " and SP.BDCHAVE = " << prKey;
  }
  w << " order by SP.BDCODPLACAT42SP, SP.BDCHAVE";
  CommandText(w.Texto());
}

int TOKA_BASE_TPLANOACOESCAT42SPMGR::GetChaveServidor(int prCodPla, int prChave, int prQtdChave) {
  return TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao())
      ->GetChave_OKA_BASE_TPLANOACOESCAT42SP(prCodPla, prChave, prQtdChave);
}

void TOKA_BASE_TVINCPLANOCAT42SPMGR::find(int prCodPla, int prKey) {
  TTextoSQL w(
      "select SP.*, NAT.BDNOMENAT, CST.BDCSTICMS, CST.BDDESCSTICMS, NCM.BDNOMENCM, "
      "(select M.BDTEXTO from SP_SET_MASK('9.999-999', SP.BDCODNAT) M) as BDNAT "
      "from OKA_BASE_TVINCPLANOCAT42SP SP "
      "left outer join OKA_BASE_TNATOP NAT on (NAT.BDCODNAT = SP.BDCODNAT) "
      "left outer join OKA_BASE_TTABCSTICMS CST on (CST.BDCODCSTICMS = SP.BDCODCST) "
      "left outer join TNCM NCM on (NCM.BDNCMPROD = SP.BDNCMPROD) where SP.BDCODPLACAT42SP = ");
  w << prCodPla << " and SP.BDCHAVE = " << prKey << " order by SP.BDORDEM";
  CommandText(w.Texto());
}

bool TOKA_BASE_TVINCPLANOCAT42SPMGR::createVinc(int prCodPla, int prKey, const std::vector<std::string>& prNCMList,
                                                const std::vector<std::string>& prCSTList,
                                                const std::vector<std::string>& prCFOPList) {
  FErroVinc.clear();
  struct TFiltro {
    TTextoSQL::TTrecho Coluna;
    const std::vector<std::string>& Lista;
  };
  const TFiltro wFiltros[] = {{"BDCODNAT", prCFOPList}, {"BDCODCST", prCSTList}, {"BDNCMPROD", prNCMList}};
  std::vector<std::string> wScript;
  for (const TFiltro& f : wFiltros) {
    TTextoSQL d("DELETE FROM OKA_BASE_TVINCPLANOCAT42SP WHERE BDCODPLACAT42SP = ");
    d << prCodPla << " AND BDCHAVE = " << prKey << " AND " << f.Coluna << " IS NOT NULL";
    wScript.push_back(d.Texto());
    for (const std::string& c : f.Lista) {
      int64_t wCodigo = 0;
      if (!TryStrToInt64(Trim(c), wCodigo) || wCodigo <= 0) {
        FErroVinc = "Código inválido na lista de filtros do plano CAT 42: \"" + c + "\".";
        return false;
      }
      // BDORDEM is numbered by the table's trigger, one after another inside the line.
      TTextoSQL i("INSERT INTO OKA_BASE_TVINCPLANOCAT42SP(BDCODPLACAT42SP, BDCHAVE, ");
      i << f.Coluna << ") VALUES(" << prCodPla << ", " << prKey << ", " << wCodigo << ")";
      wScript.push_back(i.Texto());
    }
  }
  FErroVinc = Executa_Script(wScript);
  return FErroVinc.empty();
}

}  // namespace escrita
