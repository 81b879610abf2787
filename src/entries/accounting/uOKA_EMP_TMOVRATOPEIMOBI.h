#pragma once
// Apportionment lines of real-estate operations (the provision of a sale split over several
// postings) and of their payments. The base manager does the posting; these bind it to the
// operation and payment tables, their link tables and the operation type's configuration.

#include <string>

#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"

namespace escrita {

class TOKA_EMP_TMOVRATOPEIMOBIMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATOPEIMOBIMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override {
    return "Rateios do movimento de operação imobiliária";
  }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATOPEIMOBI"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVOPIMOBILIARIA_F200"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVOPIMOBILIARIA_F200"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATOPEIMOBI"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATOPEIMOBI"; }
  // Operations have no order column.
  std::string GetCampoOrdem() const override { return ""; }

  // The base's step; then the accounts of the pre-apportionment are those of the operation type.
  void GetPreRateio(bool prValidarLancamento) override;
  // The operation type (the item index of the screen's operation-type box).
  void SetTipoOpe(int prTipoOpe) { FTipoOpe = prTipoOpe; }
  int GetTipoOpe() const { return FTipoOpe; }
  const TConf_Online_Lista& GetContasPreRateio() const { return Fcontas; }

private:
  int FTipoOpe = 0;
};

class TOKA_EMP_TMOVRATOPEIMOBIPGTOMGR : public TOKA_EMP_TMOVRATOPEIMOBIMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATOPEIMOBIPGTOMGR, TOKA_EMP_TMOVRATOPEIMOBIMGR)

public:
  using TOKA_EMP_TMOVRATOPEIMOBIMGR::TOKA_EMP_TMOVRATOPEIMOBIMGR;

  std::string GetDescricaoClasseRecontabiliza() const override {
    return "Rateios do pagamento de operação imobiliária";
  }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVOPIMOBI_F200_PGTO"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATOPEIMOBIPGTO"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATOPEIMOBIPGTO"; }
  // Payments are ordered by their payment order; a payment's posting reads only its own lines.
  std::string GetCampoOrdem() const override { return "BDORDEMPGTO"; }
};

}  // namespace escrita
