#include "export/estaduais/uOKA_EMP_TDIMEGERDEBESPDBMGR.h"

#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "export/estaduais/uOKA_EMP_TDIMEGERQ12DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaDeleteLancamentosAjusteE116(TConexaoBanco& prConexao,
                                                                            const TDebitoEspecialDime& prDebito) {
  TTextoSQL w("delete from TOL_OKA_EMP_TDIMEGERDEBESP_E116 where BDCODEMP = ");
  w << prDebito.Empresa << "   and BDORDEM = " << prDebito.Ordem;
  prConexao.ExecSQL(w.Texto());
}

int TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaInsertsLancamentosAjusteE116(TConexaoBanco& prConexao,
                                                                            const TDebitoEspecialDime& prDebito,
                                                                            int prConfIcmsSped) {
  const int wClasse = prDebito.ClasseVenc.IsNull() ? 0 : static_cast<int>(prDebito.ClasseVenc.AsInt64Def());
  if (!TTOL_OKA_EMP_PADRAO_E116MGR::PodeLancarAjuste(prConexao, prDebito.Valor, prDebito.CodRec, wClasse,
                                                     prConfIcmsSped))
    return 0;
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> m(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true, true));
  m->SetConexao(&prConexao);
  // One order per obligation: an order asked for none could be one already used.
  const int wOrdem = m->GetOrdemAjusteICMSE116_Integracao(prDebito.Empresa, 0, 1);
  TTextoSQL i("UPDATE OR INSERT INTO OKA_EMP_TAJUICMSE116 (BDCODEMP, BDORDEME116250, BDCODREC, BDCODICMSREC, "
              "BDREFERENCIA, BDDATAVCTO, BDVLRICMSREC, BDNRPROC, BDORIGEMPROC, BDDESCPROC, BDDESCCOMP, BDCODRECVENC, "
              "BDCLAVENC, BDCODTIPO) VALUES (");
  i << prDebito.Empresa << ", " << wOrdem << ", " << prDebito.CodRec << ", 1, " << prDebito.Referencia << ", ";
  i.Data(prDebito.Vencimento);
  i << ", " << prDebito.Valor << ", NULL, -1, NULL, NULL, ";
  if (prDebito.CodRecClasseVenc.IsNull()) i << "NULL"; else i << prDebito.CodRecClasseVenc.AsInt64Def();
  i << ", ";
  if (prDebito.ClasseVenc.IsNull()) i << "NULL"; else i << wClasse;
  i << ", 138) MATCHING (BDCODEMP, BDORDEME116250)";
  prConexao.ExecSQL(i.Texto());
  TTextoSQL v("INSERT INTO TOL_OKA_EMP_TDIMEGERDEBESP_E116 (BDCODEMP, BDORDEME116250, BDORDEM) VALUES (");
  v << prDebito.Empresa << ", " << wOrdem << ", " << prDebito.Ordem << ")";
  prConexao.ExecSQL(v.Texto());
  return wOrdem;
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::TituloConfiguracao(int prCodigoExp) {
  switch (prCodigoExp) {
    case 1: return "03.001.000000007.000000678";
    case 3: return "03.001.000000007.000000679";
    case 13: return "03.001.000000007.000000680";
    case 14: return "03.001.000000007.000000681";
    case 16: return "03.001.000000007.000000682";
    case 17: return "03.001.000000007.000000683";
    case 18: return "03.001.000000007.000000684";
    case 19: return "03.001.000000007.000000685";
    default: return "";
  }
}

int TOKA_EMP_TDIMEGERREGESPMGR::GetCompHist(int prCodigoExp) {
  switch (prCodigoExp) {
    case 1: return 145;
    case 3: return 146;
    case 13: return 147;
    case 14: return 148;
    case 16: return 149;
    case 17: return 150;
    case 18: return 151;
    case 19: return 152;
    default: return 42;
  }
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::SQLRecontabiliza(int prEmpresa, int prRefIni, int prRefFim) {
  TTextoSQL w("Select LAN.*,TTABORIGREGESP.BDCODIGOEXP from OKA_EMP_TDIMEGERREGESP LAN inner join "
              "OKA_BASE_TTABORIGREGESP TTABORIGREGESP on (TTABORIGREGESP.bdORIGEMREGESP = LAN.bdORIGEMREGESP)  where "
              "BDCODEMP = ");
  w << prEmpresa << " and BDREFREGESP between " << prRefIni << " and " << prRefFim
    << " and LAN.BDCHAVEPLANOONLINE > 1 order by LAN.BDORDEMREGESP";
  return w.Texto();
}

}  // namespace escrita
