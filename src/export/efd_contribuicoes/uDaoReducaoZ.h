#pragma once
// The Redução Z dataset of block C and block D: one row per reading and product group of the
// period's cash-register readings, with the processes the readings cite (C489).

#include <string>
#include <utility>
#include <vector>

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"

namespace escrita::contribuicoes {

class TDaoReducaoZ : public TDaoLanBlocoPadrao {
  KVT_CLASS(TDaoReducaoZ, TDaoLanBlocoPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDaoLanBlocoPadrao)
  // "TBOKA_EMP_TREDZ" on "dmYKEmpresaConsulta", in memory-controlled mode.
  static TDaoReducaoZ* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // Opens the processes the filter's readings of the period cite (SetDaoREF); run again on every
  // call, as the readings are.
  void SetDaoComplementar(TDateTime prDataFim, TDateTime prDataIni) { SetDaoREF(prDataFim, prDataIni); }
  void SetDaoREF(TDateTime prDataFim, TDateTime prDataIni);
  TDAOFactory* GetDaoRedzRef() const { return FDAORedzRef; }
  // The processes (number, origin indicator) the reading cites, each once, in number order.
  std::vector<std::pair<std::string, std::string>> ProcessosLeitura(int prCodEmp, int prChave);

private:
  TDAOFactory* FDAORedzRef = nullptr;  // owned (child)
};

}  // namespace escrita::contribuicoes
