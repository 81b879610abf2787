#pragma once
// The writer of the PIS and COFINS assessment (block M) of the EFD Contribuições file. While the
// documents are read it gathers the revenue without contribution by CST and nature of revenue
// (M400/M410 for PIS, M800/M810 for COFINS) and, when no stored assessment exists, the PIS and
// COFINS to pay by revenue code from the DARF guides (M205, M605).

#include <memory>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TDaoM200;

class TBlocoM : public TBlocoMemory {
  KVT_CLASS(TBlocoM, TBlocoMemory)

public:
  TBlocoM(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoM() override;

  void DestroyCollection() override;
  void LimpaColecao() override;

  // Each row of the PIS (M205) / COFINS (M605) DARF dataset with a positive value, by field and
  // revenue code.
  void SetDadosM205(TDaoM200& prDaoM200);
  void SetDadosM605(TDaoM200& prDaoM200);
  // Revenue of a CST without contribution (CST 04, 05 at rate zero, 06, 07, 08, 09; two digits),
  // added to its M400 (PIS) / M800 (COFINS) and, with a nature of revenue (three digits), to the
  // M410 / M810 of that nature under it. Any other CST is not taken.
  void SetDadosM400(const std::string& prCST, const std::string& prNATREC, Currency prAliq, Currency prValorRegistro);
  void SetDadosM800(const std::string& prCST, const std::string& prNATREC, Currency prAliq, Currency prValorRegistro);
  // The gathered registers; without any M205 / M605 the run's list is told.
  void GetRegM205();
  void GetRegM400();
  void GetRegM605();
  void GetRegM800();
  // The registers of the stored assessment (rectifying or not).
  void ExportaRegistrosBlocoM(bool prRetificadora);

  const TListaObjetos& ListaM205() const { return *FListaM205; }
  const TListaObjetos& ListaM400() const { return *FListaM400; }
  const TListaObjetos& ListaM605() const { return *FListaM605; }
  const TListaObjetos& ListaM800() const { return *FListaM800; }

private:
  void Cria();
  void SetDadosM205_605(TDAOFactory* prDao, TListaObjetos& prLista, bool prPIS);
  void SetDadosM400_800(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                        Currency prValorRegistro, bool prPIS);

  std::unique_ptr<TListaObjetos> FListaM205, FListaM400, FListaM605, FListaM800;
};

}  // namespace escrita::contribuicoes
