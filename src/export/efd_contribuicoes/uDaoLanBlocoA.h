#pragma once
// The service-entry dataset of block A (OKA_EMP_TMOVSER, one row per item) and its children: the
// complementary texts (A110), the processes cited (A111), the imported services (A120) and the
// item rows (A170) of the filter's service entries of the period, each ordered by company and key.

#include <string>

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

class TDaoLanBlocoA : public TDaoLanBlocoPadrao {
  KVT_CLASS(TDaoLanBlocoA, TDaoLanBlocoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoPadrao)
  // "tbMovimentoServico" on "dmYKEmpresaConsulta".
  static TDaoLanBlocoA* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // Each (re)opens its child for the filter (BDCODEMP, BDCHAVE first). An item of an SCP exported
  // apart is its SCP's (prEXPORTAPORSCP "TRUE").
  void SetDaoLancamentoA110(const std::string& prEXPORTAPORSCP);
  void SetDaoLancamentoA111(TDateTime prDataFim, TDateTime prDataIni);
  void SetDaoLancamentoA120(const std::string& prEXPORTAPORSCP);
  void SetDaoLancamentoA170(TDateTime prDataIni, TDateTime prDataFim, int prCodPlaPadraoRef,
                            const std::string& prEXPORTAPORSCP);
  TDAOFactory* GetLanA110() const { return FLanA110; }
  TDAOFactory* GetLanA111() const { return FLanA111; }
  TDAOFactory* GetLanA120() const { return FLanA120; }
  TDAOFactory* GetLanA170() const { return FLanA170; }

private:
  TDAOFactory* FLanA110 = nullptr;  // owned (children)
  TDAOFactory* FLanA111 = nullptr;
  TDAOFactory* FLanA120 = nullptr;
  TDAOFactory* FLanA170 = nullptr;
};

}  // namespace escrita::contribuicoes
