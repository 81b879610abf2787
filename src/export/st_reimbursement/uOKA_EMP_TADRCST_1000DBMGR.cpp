#include "export/st_reimbursement/uOKA_EMP_TADRCST_1000DBMGR.h"

namespace escrita {

namespace uOKA_EMP_TADRCST_1000DBMGR_ {

std::string ConsultaDocumentoADRCST(const std::string& prTabela, const std::string& prWhere) {
  return "SELECT D.*,ICMS.BDCSTICMS BDDESCICMS FROM " + prTabela + " D " +
         " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS ICMS ON (ICMS.BDCODCSTICMS = D.BDCSTICMS) " + " WHERE " + prWhere +
         " ORDER BY D.BDCODEMP, D.BDREFERENCIA ";
}

}  // namespace uOKA_EMP_TADRCST_1000DBMGR_

using namespace uOKA_EMP_TADRCST_1000DBMGR_;

#define ADRCST_CRIA(Nome)                                                                                     \
  TOKA_EMP_TADRCST_##Nome##MGR* TOKA_EMP_TADRCST_##Nome##MGR::CreateMgr(TComponent* prOwner, bool prCad) {     \
    return CriaRegistro<TOKA_EMP_TADRCST_##Nome##MGR>(prOwner, prCad, "OKA_EMP_TADRCST_" #Nome, "fc" #Nome,     \
                                                      "sp" #Nome);                                            \
  }                                                                                                           \
  TOKA_EMP_TADRCST_##Nome##MGR* TOKA_EMP_TADRCST_##Nome##MGR::CreateMgrFirst0(TComponent* prOwner) {           \
    return CriaEstrutura<TOKA_EMP_TADRCST_##Nome##MGR>(prOwner, "OKA_EMP_TADRCST_" #Nome);                    \
  }

#define ADRCST_CRIA_DOCUMENTO(Nome)                                                                           \
  ADRCST_CRIA(Nome)                                                                                           \
  std::string TOKA_EMP_TADRCST_##Nome##MGR::GetCommandTextApuracao(const std::string& prWhere) {               \
    return ConsultaDocumentoADRCST(GetTableNamePhysicist(), prWhere);                                         \
  }

ADRCST_CRIA(1100)
ADRCST_CRIA(1200)
ADRCST_CRIA(1300)
ADRCST_CRIA(1400)
ADRCST_CRIA(1500)
ADRCST_CRIA_DOCUMENTO(1110_1120)
ADRCST_CRIA_DOCUMENTO(1210_1220)
ADRCST_CRIA_DOCUMENTO(1310_1320)
ADRCST_CRIA_DOCUMENTO(1410_1420)
ADRCST_CRIA_DOCUMENTO(1510_1520)

#undef ADRCST_CRIA_DOCUMENTO
#undef ADRCST_CRIA

TOKA_EMP_TADRCST_1000MGR* TOKA_EMP_TADRCST_1000MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TADRCST_1000MGR>(prOwner, LigacaoTabela("OKA_EMP_TADRCST_1000", prCad));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("1000 - Produtos");
  w->SetFieldsContainerName("fc1000");
  w->SetArvoreRegistro(NodoProprio("sp1110_1120", false));
  w->FDao1100 = TOKA_EMP_TADRCST_1100MGR::CreateMgr(w, false);
  w->FDao1110_1120 = TOKA_EMP_TADRCST_1110_1120MGR::CreateMgr(w, false);
  w->FDao1200 = TOKA_EMP_TADRCST_1200MGR::CreateMgr(w, false);
  w->FDao1210_1220 = TOKA_EMP_TADRCST_1210_1220MGR::CreateMgr(w, false);
  w->FDao1300 = TOKA_EMP_TADRCST_1300MGR::CreateMgr(w, false);
  w->FDao1310_1320 = TOKA_EMP_TADRCST_1310_1320MGR::CreateMgr(w, false);
  w->FDao1400 = TOKA_EMP_TADRCST_1400MGR::CreateMgr(w, false);
  w->FDao1410_1420 = TOKA_EMP_TADRCST_1410_1420MGR::CreateMgr(w, false);
  w->FDao1500 = TOKA_EMP_TADRCST_1500MGR::CreateMgr(w, false);
  w->FDao1510_1520 = TOKA_EMP_TADRCST_1510_1520MGR::CreateMgr(w, false);
  w->AddAggregateDAO({w->FDao1100, w->FDao1110_1120, w->FDao1200, w->FDao1210_1220, w->FDao1300, w->FDao1310_1320,
                      w->FDao1400, w->FDao1410_1420, w->FDao1500, w->FDao1510_1520});
  for (TDAOFactory* f : w->GetAggregates()) f->SetMasterFields("BDCODEMP;BDREFERENCIA;BDCODPROD");
  return w;
}
TOKA_EMP_TADRCST_1000MGR* TOKA_EMP_TADRCST_1000MGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TADRCST_1000MGR>(prOwner, "OKA_EMP_TADRCST_1000");
}

std::string TOKA_EMP_TADRCST_1000MGR::GetCommandTextApuracao(const std::string& prWhere) {
  return std::string(" SELECT D.BDCODEMP,D.BDREFERENCIA, D.BDCODPROD, D.BDCODPRODVINC, D.BDDESCPROD, D.BDINDFECOP, "
                     "D.BDCODIGOEAN, ") +
         " D.BDCODCOMBANP, ANP.BDREGEXP BDDESCANP, NCM.BDCLASSIFICACAO BDNCMPROD, CEST.BDCLASSCEST BDCODCEST, "
         "UN.BDAPEUNIMED BDCODUNIMED, " +
         " D.BDALIQICMS,D.BDALIQFECOP,D.BDQTDENTPERIODO,D.BDQTDSAIDAPERIODO " + " FROM OKA_EMP_TADRCST_1000 D " +
         " LEFT OUTER JOIN OKA_BASE_TTABCOMBANP ANP ON (ANP.BDCODCOMBANP = D.BDCODCOMBANP) " +
         " LEFT OUTER JOIN TNCM NCM ON (NCM.BDNCMPROD = D.BDNCMPROD) " +
         " LEFT OUTER JOIN TCEST CEST ON (CEST.BDCODCEST = D.BDCODCEST) " +
         " LEFT OUTER JOIN TUNIDADEMEDIDA UN ON (UN.BDCODUNIMED = D.BDCODUNIMED) " + " WHERE  " + prWhere +
         " ORDER BY D.BDCODEMP, D.BDREFERENCIA ";
}

std::string TOKA_EMP_TADRCST_RESUMO::DescricaoCampo(int prCampo) {
  switch (prCampo) {
    case 1: return "Valor a recuperar ou a ressarcir nas saídas para consumidor final";
    case 2: return "Valor a complementar nas saídas para consumidor final";
    case 3: return "Valor a recuperar ou a ressarcir nas saídas para outros estados";
    case 4: return "Valor a recuperar ou a ressarcir nas saídas de que trata o art. 119";
    case 5: return "Valor a recuperar ou a ressarcir nas saídas destinadas a contribuinte do Simples Nacional";
    case 6: return "Valor a ressarcir do FECOP";
    case 7: return "Valor a complementar do FECOP";
    case 8: return "Total a complementar";
    case 9: return "Total a recuperar/ressarcir";
    default: return "";
  }
}

std::string TOKA_EMP_TADRCST_RESUMO::GetDESCRICAO() { return DescricaoCampo(GetCAMPO()); }

TOKA_EMP_TADRCST_RESUMOMGR* TOKA_EMP_TADRCST_RESUMOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TADRCST_RESUMOMGR>(prOwner, LigacaoTabela("OKA_EMP_TADRCST_RESUMO", prCad));
  w->SetCriarNodoTreeView(true);
  w->SetDescricaoTreeViewImportacao("Resumo");
  w->SetFieldsContainerName("fcResumo");
  w->SetArvoreRegistro(NodoProprio("", true));
  return w;
}
TOKA_EMP_TADRCST_RESUMOMGR* TOKA_EMP_TADRCST_RESUMOMGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_EMP_TADRCST_RESUMOMGR>(prOwner, "OKA_EMP_TADRCST_RESUMO");
}

TOKA_INCON_TADRCSTMGR* TOKA_INCON_TADRCSTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INCON_TADRCSTMGR>(prOwner, LigacaoTabela("OKA_INCON_TADRCST", prCad));
}
TOKA_INCON_TADRCSTMGR* TOKA_INCON_TADRCSTMGR::CreateMgrFirst0(TComponent* prOwner) {
  return CriaEstrutura<TOKA_INCON_TADRCSTMGR>(prOwner, "OKA_INCON_TADRCST");
}

}  // namespace escrita
