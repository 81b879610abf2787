#pragma once
// The writer of transport and communication documents (block D) of the EFD Contribuições file: the
// establishments of block D (D010, keyed by the CNPJ's digits) with their groups: the transport
// services taken (D100 with D101/D105, one per document, equal documents summed) and rendered
// (D200 with D201/D205, consolidated per model, day, series, sub-series and CFOP); the D300
// summaries come from the database, each under the D010 of its own establishment; communication
// services taken (D500 with D501/D505) and provided (D600 with D601/D605, consolidated).

#include <memory>
#include <set>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "platform/rtl/Currency.h"

namespace escrita::contribuicoes {

class TBlocoD_RegD010;
class TListaObjetos;

class TBlocoD : public TBlocoMemory {
  KVT_CLASS(TBlocoD, TBlocoMemory)

public:
  TBlocoD(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoD() override;

  void DestroyCollection() override;
  // The establishment of the CNPJ (its digits are the key), made on first use with the company code
  // when it is 0 or more; an existing one keeps its code.
  TBlocoD_RegD010* GetIndiceD010(const std::string& prCNPJ, int prCodEmp);
  // The incoming transport document under the cursor of the data source's document dataset, into
  // its D100; returns with the cursor on the next document's first row.
  void SetDadosD100Ent();
  // The outgoing transport document under the cursor, into its D200; with prIs0900 its revenue of
  // CST 01 to 09 goes to block 0's 0900 totals. Returns on the next document's first row.
  void SetDadosSai(bool prIs0900);
  // The communication document taken under the cursor (models 21, 22, 62), into its D500.
  void SetDadosD500Ent();
  // The communication document provided under the cursor into the D600 of its model, municipality,
  // series, sub-series and revenue type; prExclusaoICMS (the ICMS left out of the PIS/COFINS base)
  // adds a product line's ICMS to its D601/D605 discount.
  void SetDadosD600Sai(bool prIs0900, bool prExclusaoICMS);
  // The row under the cursor of the Redução Z dataset (a reading of a machine of transport tickets)
  // into the D350 of its reading and CST, in the D010 of its own establishment. A row without PIS
  // and COFINS situation adds nothing. Does not move the cursor.
  void SetDadosD350();
  // D010 of every establishment with content, in the order of the CNPJ digits, with its D300 lines
  // (counted by the driver from the database's rows).
  void GetRegD010();
  const TListaObjetos& GetBlocoD_RegD010() const { return *FBlocoD_RegD010; }

private:
  // The establishments made again empty (between companies).
  void Cria() override;
  void SetDadosD100();
  void SetDadosD200(bool prIs0900);
  void GetRegD100(const TBlocoD_RegD010& prEstab);
  void GetRegD200(const TBlocoD_RegD010& prEstab);
  void GetRegD350(const TBlocoD_RegD010& prEstab);
  void GetRegD500(const TBlocoD_RegD010& prEstab);
  void GetRegD600(const TBlocoD_RegD010& prEstab);
  // The account of a document taken's row (its debit account) for the register, registered for
  // 0500; empty when the row names none.
  std::string ContaDebito(TDAOFactory& d, const char* prReg);
  // The participant and the complementary information (its code and text columns) of the document
  // under the cursor, into block 0.
  void Participante(TDAOFactory& d, int prEmp);
  void InfComplementar(TDAOFactory& d, int prEmp, const char* prCodigo, const char* prDescricao);

  std::unique_ptr<TListaObjetos> FBlocoD_RegD010;
  // The running sums of the D201/D205 parts of the outgoing document being read.
  Currency FBC_PIS_Aux, FVLR_PIS_Aux, FBC_COFINS_Aux, FVLR_COFINS_Aux;
  // The items (company.key.order) of provided communication documents already read: an item in
  // several product lines adds its ICMS once.
  std::set<std::string> FListaLanD600;
};

}  // namespace escrita::contribuicoes
