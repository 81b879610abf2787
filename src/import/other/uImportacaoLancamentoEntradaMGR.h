#pragma once
// The import of incoming goods entries from the standard entry layout: the incoming column list (a
// table of data), the grouping by number, model, species, series and participant, the entry date as
// the date of the period, the managers and writers of incoming entries (header, items, rows by rate,
// withholding, deduction, installments, Funrural, C100, C120, D100, C195, rate differential), the
// incoming values (origin 111, entry date, ICMS withheld and its kind, rate differential) and the
// review: unattended runs confirm through the review utility created by name, interactive ones open
// the host's review tree.

#include <memory>
#include <vector>

#include "import/other/uImportacaoLancamentoEntSaiMGR.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TLancamentoEntradaMGR;
class TLancamentoItemEntradaMGR;
class TImportacaoLancamentoEntrada;
class TImportacaoItemLancamentoEntrada;
class TImportacaoMovEntC120;
class TImportacaoMovEntFunRural;
class TOKA_EMP_TC195ENTMGR;

class TImportacaoLancamentoEntradaMGR : public TImportacaoLancamentoEntSaiMGR {
  KVT_CLASS(TImportacaoLancamentoEntradaMGR, TImportacaoLancamentoEntSaiMGR)

public:
  explicit TImportacaoLancamentoEntradaMGR(TComponent* prOwner);
  ~TImportacaoLancamentoEntradaMGR() override;
  // The manager of a run (screen, scheduler or the background worker of client files).
  static TImportacaoLancamentoEntradaMGR* CreateMgr(TComponent* prOwner) {
    return new TImportacaoLancamentoEntradaMGR(prOwner);
  }

  TLancamentoEntradaMGR* GetLancamentoDAO() const { return FLancamentoEntradaDAO; }
  // Whether the review confirmed the run's rows (unattended runs).
  // The C195 manager each rate-differential writer holds (companies of SC and SP only).
  TOKA_EMP_TC195PADRAOMGR* GetC195DifAliq() const;
  TOKA_EMP_TC195PADRAOMGR* GetC195DifAliqPR() const;

protected:
  void CriaDAONodos() override;
  void EnviaPacote() override;
  void DefineCdsFieldsLancamento() override;
  void SetListaPosicaoCampos() override;
  void SetCamposLancamentoDAO() override;
  void SetCamposLancamentoItemDAO() override;
  // Due when PIS, COFINS and CSLL withheld add up above 0 (IR alone writes no row).
  bool GerarRetencaoDAO() override;
  // The entry's Funrural row.
  void SetDadosCabecalhoNota() override;
  // The inherited dispatch by model; C120 for model 1.
  void SetDadosSpedCabecalhoNota() override;
  void SetDadosC500() override;
  void SetDadosD100() override;
  void SetDadosD500() override;
  void SetDadosFinais() override;
  void ChamaProcessoTreeView() override;
  void ExcluiLancamentoGravado(int prChave) override;
  bool JaGravadoPorParticipante() const override { return true; }

private:

  TLancamentoEntradaMGR* FLancamentoEntradaDAO = nullptr;
  TLancamentoItemEntradaMGR* FLancamentoItemEntradaDAO = nullptr;
  TImportacaoLancamentoEntrada* FImportacaoEntrada = nullptr;
  TImportacaoItemLancamentoEntrada* FImportacaoItemEntrada = nullptr;
  TImportacaoMovEntC120* FImportacaoC120 = nullptr;
  TImportacaoMovEntFunRural* FImportacaoFunRural = nullptr;
  TOKA_EMP_TC195ENTMGR* FC195DAO = nullptr;
  // Owned: the writers that are no components (register, deduction, Funrural, standard rate
  // differential).
  std::vector<std::unique_ptr<TObject>> FObjetos;
  std::unique_ptr<TImportacaoDifAliqPadrao> FDifAliqProprio;
};

}  // namespace escrita
