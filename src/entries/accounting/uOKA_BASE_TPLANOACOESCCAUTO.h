#pragma once
// Automatic cost-centre plans of a company, applied to imported entries. The plans' rules are not
// held here yet: a company has no plan, and applying plans to an entry writes no cost-centre line.

#include <string>

#include "platform/enlace/TipoMovimento.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TImportacaoMovCCPadrao;

// The imported entry a plan is applied to.
struct TDadosNotaPlanoTrocaCC {
  std::string EditEmpresa;
  int Empresa = 0;
  int Referencia = 0;  // YYYYMM
  int Chave = 0;
  int Terceiro = 0;
  std::string CNPJTerceiro;
  int Natureza = 0;
  int TipoDocumento = 0;
  int TipoOperacaoImobiliaria = 0;
  int CondPgto = 0;
  TTipoMovimento Movimento = tmDemDocOpAqui;
  Currency ValorContabil;

  void Inicializa() { *this = TDadosNotaPlanoTrocaCC(); }
};

class TOKA_BASE_TPLANOACOESCCAUTOMGR : public TComponent {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCCAUTOMGR, TComponent)

public:
  static TOKA_BASE_TPLANOACOESCCAUTOMGR* CreateMgr(TComponent* prOwner) {
    return new TOKA_BASE_TPLANOACOESCCAUTOMGR(prOwner);
  }
  explicit TOKA_BASE_TPLANOACOESCCAUTOMGR(TComponent* prOwner) : TComponent(prOwner) {}

  // Applies the company's plans to the entry through the writer; answers whether any line was
  // written (never, while no plan is held).
  bool AplicaPlanoCCImportacoes(const TDadosNotaPlanoTrocaCC& prDados, TImportacaoMovCCPadrao* prImportacao,
                                bool prSubstituir, bool prImportacaoArquivo);
};

}  // namespace escrita
