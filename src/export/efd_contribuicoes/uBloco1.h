#pragma once
// The writer of complements and credit control (block 1) of the EFD Contribuições file: process
// references (1010, 1020), credits (1100/1500), withholdings (1300/1700), RET (1800, 1809) and the
// consolidated revenue by document situation (1900), gathered from the rows the other stages hand
// it. Their lines are written by the writers of those registers.

#include <memory>
#include <set>
#include <vector>
#include <string>

#include "export/efd_contribuicoes/uBlocoMemory.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/rtl/Currency.h"

namespace escrita::contribuicoes {

class TBloco1 : public TBlocoMemory {
  KVT_CLASS(TBloco1, TBlocoMemory)

public:
  TBloco1(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBloco1() override;

  void DestroyCollection() override;
  void LimpaColecao() override;

  // The process of a real-estate operation (F200 row): judicial (1010) / administrative (1020),
  // under company, key and process reference (a later row of the same reference rewrites it).
  void SetReg1010(TDAOFactory& prDao);
  void SetReg1020(TDAOFactory& prDao);
  // A RET process (1809 dataset row) as 1010 / 1020, under company, revenue code, total, action and
  // sentence date; a later row of the same key is dropped.
  void SetReg1010RET(TDAOFactory& prDao);
  void SetReg1020RET(TDAOFactory& prDao);
  // A process under the key its block built: block I keeps the first holder of a key; with
  // prUltimoVale (block C's processes) a later row of the key rewrites it.
  void SetReg1010(TDAOFactory& prDao, const std::string& prChave, bool prUltimoVale = false);
  void SetReg1020(TDAOFactory& prDao, const std::string& prChave, bool prUltimoVale = false);
  // A RET total (1800, summed by development, company, revenue code and rate) and a RET process
  // reference (1809; a row without process number is ignored).
  void SetReg1800(TDAOFactory& prDaoLanc);
  void SetReg1809(TDAOFactory& prDaoLanc);
  // A withholding row of block F: its PIS (1300) / COFINS (1700) by head office, nature and month,
  // deducted whole in the month, unless SetRetencoesNaoDeduzidas was set (a stored assessment of the
  // month that did not deduct it: withheld, nothing deducted, the whole a balance).
  void SetReg1300(TDAOFactory& prDaoLanc);
  void SetReg1700(TDAOFactory& prDaoLanc);
  void SetRetencoesNaoDeduzidas(bool p) { FRetencoesNaoDeduzidas = p; }
  // A withholding of nature prNatureza (as exported) and month prMes (mmyyyy) that the stored
  // assessment did not deduct (stored after it): when the lines are written it is added to the
  // control of that nature and month (a new one when there is none) as withheld and not deducted.
  void AcrescentaRetidoNaoDeduzido(bool prPIS, const std::string& prNatureza, const std::string& prMes,
                                   Currency prValor);
  // A revenue row of the accrual basis (1900) of situation 0, 2 or 99: totals by establishment,
  // model, series, situation, CSTs and CFOP; each document counted once per record.
  void SetReg1900(TDAOFactory& prDaoLanc);
  // The stored block M assessment's credit (1100/1500) and withholding (1300/1700) control.
  void ExportaRegistrosBlocoM_1XXX(bool prRetificadora);
  // Every register of the block into its lines, in the layout's order. With no 1900 and a cash-basis
  // company that wrote F500, one default 1900 of the company. With prIs0900 the RET revenue adds to
  // block 0's gross revenue.
  void GetReg1000(bool prIs0900);
  // 1001 with indicator 0 when any 1010 to 1900 was written (1809 alone does not count), its lines,
  // 1990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;

  TListaObjetos& Lista1010() { return *FBloco1_Reg1010; }
  TListaObjetos& Lista1020() { return *FBloco1_Reg1020; }
  TListaObjetos& Lista1300() { return *FLista1300; }
  TListaObjetos& Lista1700() { return *FLista1700; }
  TListaObjetos& Lista1800() { return *FLista1800; }
  TListaObjetos& Lista1809() { return *FLista1809; }
  TListaObjetos& Lista1900() { return *FLista1900; }
  TListaObjetos& Lista1100() { return *FLista1100; }
  TListaObjetos& Lista1500() { return *FLista1500; }

private:
  void Cria() override;
  void Retencao(TDAOFactory& prDaoLanc, bool prPIS);
  void GetSetM1100_M1500(bool prPIS, bool prRetificadora);
  void GetSetM1300_M1700(bool prPIS, bool prRetificadora);
  // The documents already counted in each 1900 record.
  std::set<std::string> FDocumentos1900;
  bool FRetencoesNaoDeduzidas = false;
  struct TRetidoNaoDeduzido {
    bool PIS = true;
    std::string Natureza, Mes;
    Currency Valor;
  };
  std::vector<TRetidoNaoDeduzido> FRetidoNaoDeduzido;

  std::unique_ptr<TListaObjetos> FBloco1_Reg1010, FBloco1_Reg1020, FLista1100, FLista1300, FLista1500, FLista1700,
      FLista1800, FLista1809, FLista1900;
};

}  // namespace escrita::contribuicoes
