#include "export/federal/uOKA_BASE_TPLANOCPRBREINFDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_ {

// A binding on the framework's own data modules.
TLigacaoTabela LigacaoKVT(const char* prTabela, const std::string& prDataSet, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad, false, false, "", prDataSet);
  w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return w;
}

TLigacaoTabela LigacaoEstrutura(const char* prTabela, const std::string& prDataSet, bool prCad) {
  TLigacaoTabela w = LigacaoTabela(prTabela, prCad, false, false, "", prDataSet);
  w.TypePost = tpFirst0;
  return w;
}

}  // namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_

using namespace uOKA_BASE_TPLANOCPRBREINFDBMGR_;

TOKA_BASE_TPLANOCPRBREINFMGR* TOKA_BASE_TPLANOCPRBREINFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TPLANOCPRBREINFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCPRBREINF", prCad, false, false, "", "tbOKA_BASE_TPLANOCPRBREINF"));
}

TOKA_BASE_TPLANOCPRBREINFMGR* TOKA_BASE_TPLANOCPRBREINFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TPLANOCPRBREINFMGR>(
      prOwner, LigacaoEstrutura("OKA_BASE_TPLANOCPRBREINF", "tbOKA_BASE_TPLANOCPRBREINF", prCad));
}

int TOKA_BASE_TPLANOCPRBREINFMGR::GetChaveServidor(int prChave, int prQtd) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest code of the block.
  return w->GetChave_OKA_BASE_TPLANOCPRBREINF(prChave, prQtd) - prQtd + 1;
}

void TOKA_BASE_TPLANOCPRBREINFMGR::Select_Consulta() {
  CommandText("select BDCODPLACPRB, BDDESCRICAO, BDPLANOPADRAO from OKA_BASE_TPLANOCPRBREINF order by BDCODPLACPRB",
              eaOpen);
}

TOKA_BASE_TCONFAJUCPRBREINFMGR* TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFAJUCPRBREINFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFAJUCPRBREINF", prCad, false, false, "", "tbOKA_BASE_TCONFAJUCPRBREINF"));
}

TOKA_BASE_TCONFAJUCPRBREINFMGR* TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFAJUCPRBREINFMGR>(
      prOwner, LigacaoEstrutura("OKA_BASE_TCONFAJUCPRBREINF", "tbOKA_BASE_TCONFAJUCPRBREINF", prCad));
}

int TOKA_BASE_TCONFAJUCPRBREINFMGR::GetChaveServidor(int prChave, int prQtd) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest order of the block.
  return w->GetChave_OKA_BASE_TCONFAJUCPRBREINF(prChave, prQtd) - prQtd + 1;
}

void TOKA_BASE_TCONFAJUCPRBREINFMGR::Select_Consulta(int prCodPlano) {
  TTextoSQL w("select A.BDORDEM, cast(case A.BDTPAJUSTE when 0 then cast('Ajuste de redução' as varchar(20)) when 1 then"
              " cast('Ajuste de acréscimo' as varchar(20)) else cast('' as varchar(20)) end as varchar(20)) as BDTPAJUSTE, J.BDDESCAJUR2060 as BDCODAJUSTE,"
              " T.BDCODIGOATVPREV as BDATIVIDADE, A.BDFORMULA, A.BDDESCRICAO, A.BDCODPLACPRB"
              " from OKA_BASE_TCONFAJUCPRBREINF A"
              " left join OKA_BASE_TTABCODAJU_R2060 J on (J.BDCODAJUR2060 = A.BDCODAJUSTE)"
              " left join OKA_BASE_TTABATVCONPREV T on (T.BDORDENATVPREV = A.BDATIVIDADE)"
              " where A.BDCODPLACPRB = ");
  w << prCodPlano << " order by A.BDORDEM";
  CommandText(w.Texto(), eaOpen);
}

TOKA_REINF_INFO_BENEFIC_REND_EXTMGR* TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_REINF_INFO_BENEFIC_REND_EXTMGR>(
      prOwner, LigacaoKVT("OKA_REINF_INFO_BENEFIC_REND_EXT", "tbOKA_REINF_INFO_BENEFIC_REND_EXT", prCad));
}

void TOKA_REINF_INFO_BENEFIC_REND_EXTMGR::GetConsulta(const std::string& /*prCondicao*/) { CommandText("select * from OKA_REINF_INFO_BENEFIC_REND_EXT"); }

TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR* TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR>(
      prOwner, LigacaoKVT("OKA_REINF_TRIB_REND_BENEFIC_EXT", "tbOKA_REINF_TRIB_REND_BENEFIC_EXT", prCad));
}

TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR* TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR>(
      prOwner, LigacaoEstrutura("OKA_REINF_TRIB_REND_BENEFIC_EXT", "tbOKA_REINF_TRIB_REND_BENEFIC_EXT", prCad));
}

void TOKA_REINF_TRIB_REND_BENEFIC_EXTMGR::GetConsulta() { CommandText("select * from OKA_REINF_TRIB_REND_BENEFIC_EXT"); }

}  // namespace escrita
