#pragma once
// TIMPORTACAO_INSUMOS and TImportacao_Correlacao: the framework's import objects of a product's
// composition: the inputs a produced item consumes (TCADPRO_INSUMOS) and the atomic items a
// product holds (TCADPRO_CORRELACAOITENS). An importer gives one row value by value and calls
// SetRegistro, which keeps it; the input or item is named by its code in the file, whose product
// may be registered later in the same file, so Conclui (at the end of the file) finds each one's
// product in the product registry handed (staged or stored) and writes the rows to the managers
// handed, held until the review confirms them. A row the company has is updated, never doubled.

#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;

class TIMPORTACAO_INSUMOS : public TComponent {
  KVT_CLASS(TIMPORTACAO_INSUMOS, TComponent)

public:
  explicit TIMPORTACAO_INSUMOS(TComponent* prOwner) : TComponent(prOwner) {}

  // TCADPRO_INSUMOS, the product registry (TCADPRO_VINC) and the run's messages (handed).
  void SetDAOInsumo(TDAOFactory* v) { FDAOInsumo = v; }
  void SetDAOProduto(TDAOFactory* v) { FDAOProduto = v; }
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }

  void InicializaVariaveis();
  void SetCodEmpLay(int v) { FAtual.FCodEmp = v; }
  // The produced item: its registry code and its code in the file.
  void SetCodProdLay(int v) { FAtual.FCodProd = v; }
  void SetCodSaidaLay(const std::string& v) { FAtual.FCodSaida = v; }
  // The quantity consumed as the file writes it (decimal comma).
  void SetQtdConsumoLay(const std::string& v) { FAtual.FQtdConsumo = v; }
  void SetPerdaLay(double v) { FAtual.FPerda = v; }
  void SetOrdemLay(int v) { FAtual.FOrdem = v; }
  void SetReferenciaLay(int v) { FAtual.FReferencia = v; }
  void SetCodProdVincLay(int v) { FAtual.FCodProdVinc = v; }
  // The input's code in the file.
  void SetCodSaidaProdLay(const std::string& v) { FAtual.FCodSaidaInsumo = v; }
  void SetDataIniValLay(TDateTime v) { FAtual.FDataIniVal = v; }
  // Keeps the row given (nothing without company, product or input).
  void SetRegistro();
  // Writes the kept rows; an input no product of the company has is told and left out.
  void Conclui();

private:
  struct TLinha {
    int FCodEmp = -1, FCodProd = -1, FOrdem = -1, FReferencia = -1, FCodProdVinc = -1;
    std::string FCodSaida = "#", FQtdConsumo = "#", FCodSaidaInsumo = "#";
    double FPerda = -1;
    TDateTime FDataIniVal = TDateTime(-1.0);
  };
  TDAOFactory* FDAOInsumo = nullptr;
  TDAOFactory* FDAOProduto = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TLinha FAtual;
  std::vector<TLinha> FLinhas;
};

class TImportacao_Correlacao : public TComponent {
  KVT_CLASS(TImportacao_Correlacao, TComponent)

public:
  explicit TImportacao_Correlacao(TComponent* prOwner) : TComponent(prOwner) {}

  // TCADPRO_CORRELACAOITENS, the product registry and the run's messages (handed).
  void SetDAOCorrelacao(TDAOFactory* v) { FDAOCorrelacao = v; }
  void SetDAOProduto(TDAOFactory* v) { FDAOProduto = v; }
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }

  void InicializaVariaveis();
  void SetCodProdLay(int v) { FAtual.FCodProd = v; }
  void SetCodSaida(const std::string& v) { FAtual.FCodSaida = v; }
  void SetCodEmpLay(int v) { FAtual.FCodEmp = v; }
  void SetOrdemLay(int v) { FAtual.FOrdem = v; }
  void SetCodProVincLay(int v) { FAtual.FCodProdVinc = v; }
  // The atomic item's code in the file.
  void SetCodSaidaProd(const std::string& v) { FAtual.FCodSaidaItem = v; }
  // The quantity of the item in one unit of the product, as the file writes it.
  void SetQtdProdLay(const std::string& v) { FAtual.FQtdProd = v; }
  void SetRegistro();
  void Conclui();

private:
  struct TLinha {
    int FCodEmp = -1, FCodProd = -1, FOrdem = -1, FCodProdVinc = -1;
    std::string FCodSaida = "#", FCodSaidaItem = "#", FQtdProd = "#";
  };
  TDAOFactory* FDAOCorrelacao = nullptr;
  TDAOFactory* FDAOProduto = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TLinha FAtual;
  std::vector<TLinha> FLinhas;
};

}  // namespace escrita
