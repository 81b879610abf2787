#pragma once
// The writer of the PIS and COFINS assessment (block M) of the EFD Contribuições file, for one
// company (head office with its branches) and period, from one of two sources the driver chooses:
// - the stored block M assessment, copied register by register (M100 to M810, PIS before COFINS);
// - otherwise what the export gathered: the contribution to pay by revenue code from the DARF
//   guides (M205, M605, under zero M200 and M600) and the revenue without contribution by CST and
//   nature of revenue that the document blocks hand over (M400/M410, M800/M810).

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"

namespace escrita::contribuicoes {

class TDaoM200;
enum TTipoReg : int;  // uRegistrosBlocosFIMP1.h

class TBlocoM : public TBlocoMemory {
  KVT_CLASS(TBlocoM, TBlocoMemory)

public:
  TBlocoM(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoM() override;

  void DestroyCollection() override;
  void LimpaColecao() override;
  // M001 (indicator 0 when the block has a line), in the in-memory path the zero M200, the lines,
  // M990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;

  // ---- in-memory path
  // Each row of the PIS (M205) / COFINS (M605) DARF dataset with a positive value, by field and
  // revenue code; of two rows of one key the last one holds.
  void SetDadosM205(TDaoM200& prDaoM200);
  void SetDadosM605(TDaoM200& prDaoM200);
  // Revenue of a CST without contribution (CST 04, 05 at rate zero, 06, 07, 08, 09; two digits),
  // added to its M400 (PIS) / M800 (COFINS) and, with a nature of revenue (three digits), to the
  // M410 / M810 of that nature under it. Any other CST is not taken; a CST or nature that is not a
  // number raises EConvertError.
  void SetDadosM400(const std::string& prCST, const std::string& prNATREC, Currency prAliq, Currency prValorRegistro);
  void SetDadosM800(const std::string& prCST, const std::string& prNATREC, Currency prAliq, Currency prValorRegistro);
  // The gathered lines; without any M205 / M605 the run's list is told. GetRegM605 writes the zero
  // M600 first when it has lines.
  void GetRegM205();
  void GetRegM400();
  void GetRegM600();
  void GetRegM605();
  void GetRegM800();

  // ---- stored path: M100 to M810 of the stored assessment (rectifying or not) of the filter and
  // period of the block's last check.
  void ExportaRegistrosBlocoM(bool prRetificadora);
  void GetSetM100_M500(TTipoReg prTipoReg, bool prRetificadora);
  void GetSetM200_M600(TTipoReg prTipoReg, bool prRetificadora);
  void GetSetM300_M700(TTipoReg prTipoReg, bool prRetificadora);
  void GetSetM400_M800(TTipoReg prTipoReg, bool prRetificadora);

  // The stored path's revenue lines without contribution that carry no nature of revenue (M410/M810
  // require one): one line per product (or document) with the command that gives it one. A file
  // with any is not written.
  const std::vector<std::string>& ReceitasSemNatureza() const { return FReceitasSemNatureza; }

  const TListaObjetos& ListaM205() const { return *FListaM205; }
  const TListaObjetos& ListaM400() const { return *FListaM400; }
  const TListaObjetos& ListaM605() const { return *FListaM605; }
  const TListaObjetos& ListaM800() const { return *FListaM800; }

private:
  void Cria() override;
  void SetDadosM205_605(TDAOFactory* prDao, TListaObjetos& prLista, bool prPIS);
  void SetDadosM400_800(const std::string& prCST, const std::string& prNATREC, Currency prAliq,
                        Currency prValorRegistro, bool prPIS);
  void GetRegM205_605(TListaObjetos& prLista, bool prPIS);
  void GetRegM400_800(TListaObjetos& prLista, bool prPIS);
  // The products (or documents) of the stored lines without nature of revenue of the CST prCST, into
  // FReceitasSemNatureza.
  void AnotaReceitaSemNatureza(const std::string& prCST, bool prRetificadora);
  // The run is told that no guide of the tax was found (its M205 / M605 are not written).
  void InformaGuiasAusentes(bool prPIS);

  std::unique_ptr<TListaObjetos> FListaM205, FListaM400, FListaM605, FListaM800;
  // Set by the stored path: its M200/M600 are the stored ones, no zero line is added.
  bool FApuracaoArmazenada = false;
  std::vector<std::string> FReceitasSemNatureza;
};

}  // namespace escrita::contribuicoes
