#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

TOKA_EMP_TMOVENTFUNRURALMGR* TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTFUNRURALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTFUNRURAL", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVENTFUNRURAL"));
}

TOKA_EMP_TMOVSAIFUNRURALMGR* TOKA_EMP_TMOVSAIFUNRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIFUNRURALMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIFUNRURAL", prCad, prIntegracao, prIntegracao && prHugeFileForTpIntegracao,
                             "", "tbOKA_EMP_TMOVSAIFUNRURAL"));
}

void TImportacaoOKA_EMP_TMOVSAIFUNRURAL::AddFunrural(int prCodEmp, int prChave, int prOrdemIndCom,
                                                     Currency prAliquota, Currency prValor) {
  if (!FDao) throw Exception("Importação de Funrural sem a tabela de destino.");
  FDao->Append();
  FDao->SetCODEMP(prCodEmp);
  FDao->SetCHAVE(prChave);
  FDao->SetORDEMINDCOM(prOrdemIndCom);
  FDao->SetALIQFUNRURAL(prAliquota);
  FDao->SetVLRFUNRURAL(prValor);
  if (FDao->GetSessaoImp() > 0) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->Post();
}

TOKA_EMP_TMOVENTSVAMGR* TOKA_EMP_TMOVENTSVAMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTSVAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTSVA", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVENTSVA"));
}

TLigacaoTabela TOKA_EMP_TMOVTELCONVPADRAOMGR::Ligacao(const std::string& prTabela, bool prCad, bool prMemory,
                                                      bool prIntegracao, bool prHuge) {
  if (prIntegracao) return LigacaoTabela(prTabela, prCad, true, prHuge, "", "tb" + prTabela);
  return LigacaoTabela(prTabela, prCad, false, false, prMemory ? "BDORDEMTEL" : "", "tb" + prTabela);
}

TOKA_EMP_TMOVENTTELCONVMGR* TOKA_EMP_TMOVENTTELCONVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                  bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTTELCONVMGR>(
      prOwner, Ligacao("OKA_EMP_TMOVENTTELCONV", prCad, prMemory, prIntegracao, false));
}

TOKA_EMP_TMOVSAITELCONVMGR* TOKA_EMP_TMOVSAITELCONVMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                                  bool prIntegracao, bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAITELCONVMGR>(
      prOwner, Ligacao("OKA_EMP_TMOVSAITELCONV", prCad, prMemory, prIntegracao, prHugeFileForTpIntegracao));
}

TTOL_OKA_EMP_TMOVENTRURALMGR* TTOL_OKA_EMP_TMOVENTRURALMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVENTRURALMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVENTRURAL", prCad, prIntegracao, false, "", "tbTOL_OKA_EMP_TMOVENTRURAL"));
}

TLancamentoNFProdRural* TLancamentoNFProdRural::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TLancamentoNFProdRural>(
      prOwner, LigacaoTabela("HDWF_EMP_TNFPRODRURAL", prCad, prIntegracao, false, "", "tbHDWF_EMP_TNFPRODRURAL"));
}

int TLancamentoNFProdRural::GetCHAVE_Servidor(int prEmpresa, int prQtd) {
  TYKMetodosClient wCliente;
  return wCliente.GetChave("HDWF_EMP_TNFPRODRURAL", prEmpresa, 0, prQtd);
}

TOKA_EMP_TAJUAPUPCM220620MGR* TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TAJUAPUPCM220620MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUAPUPCM220620", prCad, prIntegracao, false, "", "tbOKA_EMP_TAJUAPUPCM220620"));
}

int TOKA_EMP_TAJUAPUPCM220620MGR::GetChaveServidor(int prEmpresa, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUAPUPCM220620(prEmpresa, prChave, prQtd);
}

TTOL_OKA_EMP_TAJUENTAPUPCM220620* TTOL_OKA_EMP_TAJUENTAPUPCM220620::CreateMgr(TComponent* prOwner, bool prCad,
                                                                              bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TAJUENTAPUPCM220620>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TAJUENTAPUPCM220620", prCad, prIntegracao, false, "",
                             "tbTOL_OKA_EMP_TAJUENTAPUPCM220620"));
}

}  // namespace escrita
