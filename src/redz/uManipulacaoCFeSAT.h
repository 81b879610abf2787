#pragma once
// CF-e SAT coupons (model 59) in memory: the reader of their XML files (TCFeExtractorKVT), which
// builds one TCFE per coupon with its items, ICMS totalizers and totals, the products met, the keys
// of cancellations whose sale was not read and the reading errors; and the writers of the CF-e
// records of the two SPED files (C800/C850 and C860/C890 of the EFD ICMS/IPI, C860 with C870/C880
// and C890 of the EFD Contribuições), which keep everything in memory and hand back text lists.
//
// Lists are sorted text lists (TStringList, keys compared without regard to case) that own their
// objects; a second object under a key already present is not stored. Amounts in the files are
// "#0.00" and rates "#0.0000", always with a decimal comma; dates ddmmyyyy from the coupons' yyyymmdd.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TXMLX_Doc;
class TXMLX_Node;

// A warning or reading error (code -1 unless given).
class TErro : public TObject {
public:
  TErro(int prCodigo, const std::string& prDescricao, const std::string& prArquivo)
      : Codigo(prCodigo), Descricao(prDescricao), Arquivo(prArquivo) {}
  int Codigo = -1;
  std::string Descricao;
  std::string Arquivo;
};

// A product met in a batch (the first item with the code gives its data).
class TProduto : public TObject {
public:
  std::string Codigo, Nome, Apelido, Cod_Barras, NCM, CFOP_MRC, Unidade, CodServ, Genero;
  std::string ICMS_CST, PISCofins_CST;
  Currency ICMS_Aliquota, PISAliquota, PISAliquotaQuant, CofinsAliquota, CofinsAliquotaQuant;
};

// An item of a coupon, or a product line of a day of a SAT equipment.
class TItem : public TObject {
public:
  int Ordem = 0;
  std::string Produto, CFOP, UM, NCM;
  double Quantidade = 0, VL_Mercadoria = 0, VL_Acrescimos = 0, VL_Desconto = 0;
  std::string ICMS_CST;
  double ICMS_Base = 0, ICMS_Aliquota = 0, ICMS_Valor = 0, ICMS_Isentas = 0, ICMS_Outras = 0;
  std::string PISCofins_CST;
  double PIS_Base = 0, PIS_Aliquota = 0, PIS_Valor = 0, PIS_BaseQuant = 0, PIS_AliqQuant = 0;
  double Cofins_Base = 0, Cofins_Aliquota = 0, Cofins_Valor = 0, Cofins_BaseQuant = 0, Cofins_AliqQuant = 0;
  double ISS_Base = 0, ISS_Aliq = 0, ISS_Valor = 0, ISS_Isentas = 0, ISS_Outras = 0;
  std::string ISS_CodCidadeIBGE, ISS_CodServFederal, ISS_Tributacao;

  // Net value: goods less discount plus other expenses.
  double ValorLiquido() const { return VL_Mercadoria - VL_Desconto + VL_Acrescimos; }
  // The C870 line, or the C880 line when the per-unit PIS rate is above 0 or the CST is "03".
  std::string fRegistroC880C870() const;
};

// ICMS total of one CST, CFOP and rate (of a coupon: C850; of a day: C890).
class TTotalizador : public TObject {
public:
  std::string CFOP;
  double IMCS_Aliq = 0;
  double VL_Operacao = 0;
  std::string ICMS_CST;
  double ICMS_Base = 0, ICMS_Valor = 0, ICMS_Isentas = 0, ICMS_Outras = 0;
  int CodOBS = 0;

  // "|" register "|" CST digits "|" CFOP "|" rate "|" operation "|" base "|" ICMS "|" observation "|".
  std::string fRetornaSpeed_ICMS(const std::string& prRegistro) const;
};

// A fiscal document read from XML.
class TDFe : public TObject {
public:
  std::string ChaveAcesso;
  std::string ChaveCanc;
  int Situacao = 0;  // 0 regular, 2 cancelled, 3 cancelled out of time
  std::string DataEmissao;  // yyyymmdd
  int NumeroDFe = 0;
  std::string Arquivo;
};

// A CF-e SAT coupon.
class TCFE : public TDFe {
public:
  TCFE();
  ~TCFE() override;

  std::string CNPJCPFCli;
  int NrCaixa = 0;
  std::string NrEquipamentoSAT;
  Currency Total_CFe;
  double Total_Mercadorias = 0, Total_Desconto = 0, Total_Acrescimos = 0;
  double Total_ICMS = 0, Total_PIS = 0, Total_Cofins = 0, Total_ISS = 0;
  double Total_Despesas = 0, Total_PISST = 0, Total_CofinsST = 0;

  TStringList& Itens() { return *FItens; }
  TStringList& Totalizadores() { return *FTotalizadores; }
  TStringList& Erros() { return *FErros; }
  const TStringList& Itens() const { return *FItens; }
  const TStringList& Totalizadores() const { return *FTotalizadores; }
  const TStringList& Erros() const { return *FErros; }

  // The coupon's C800 line and, unless it is cancelled (situation 2), its C850 lines; warns in
  // Erros when the totals differ from the totalizers'. The list belongs to the caller.
  std::unique_ptr<TStringList> fRetornaEFD_Fiscal_C800(const std::string& prSerieSAT);

  // A warning of the coupon (code -1, no file unless given); recorded once per text and file.
  void AdicionaErro(const std::string& prDescricao, const std::string& prArquivo = "");

  // Set for a coupon given to the EFD writer: its other expenses are Total_Despesas, not
  // Total_Acrescimos.
  bool FDadosEFD = false;

private:
  std::unique_ptr<TStringList> FItens, FTotalizadores, FErros;
};

// The reader of CF-e SAT XML files.
class TCFeExtractorKVT : public TObject {
public:
  TCFeExtractorKVT();
  ~TCFeExtractorKVT() override;

  // The company's CNPJ (14 digits): coupons of another issuer are refused.
  std::string CNPJEmitente;
  int MaxCFe = 1000;
  // Set in a run of the document-capture service: its batches are its own, so no batch limit is
  // told (Máximo de arquivos atingido).
  bool FEhPulvo = false;

  const TStringList& CFes() const { return *FCFes; }
  // Keys of cancellations whose coupon was not read; each object a TDFe of the cancellation.
  const TStringList& ChavesCanceladas() const { return *FChavesCanceladas; }
  const std::string& UltimoErro() const { return FUltimoErro; }
  const TStringList& ErrosEncontrados() const { return *FErrosEncontrados; }
  const TStringList& Produtos() const { return *FProdutos; }
  const std::string& ArquivoAtual() const { return FArquivoAtual; }

  // Reads one file (every coupon and cancellation in it); false only when it cannot be opened.
  // With a key to search (44 digits, a re-import of a file found inconsistent before) only the
  // coupon or cancellation of that key is read from the file.
  bool fAddCFe(const std::string& prFileXML, const std::string& prChaveBusca = "");
  // The cancellation whose coupon was not read, by its key (a ChavesCanceladas entry): its own file
  // (Arquivo) and date (DataEmissao, yyyymmdd); nullptr for another key.
  const TDFe* CancelamentoDaChave(const std::string& prChave) const;
  int fCountCFe() const { return FCFes->Count(); }
  // The first loaded coupon of that number; nullptr (and an error) when none.
  TCFE* fGetCFe(int prNumCFe);
  // Empties the coupons, errors and products; the cancelled keys stay.
  void pLimpaCFe();
  // Appends the coupons and the products (keys and objects, still owned here) to the lists given.
  void pPuxaCfeProdutos(TStrings* prCFe, TStrings* prProdutos) const;

private:
  void AdicionaErro(int prCodigo, const std::string& prDescricao, const std::string& prArquivo);
  TCFE* CFePorChave(const std::string& prChave) const;
  void LeCFe(TXMLX_Node* prInfCFe);
  void LeItem(TCFE* prCFe, TXMLX_Node* prDet);

  std::unique_ptr<TStringList> FCFes, FChavesCanceladas, FErrosEncontrados, FProdutos;
  std::unique_ptr<TXMLX_Doc> FXML;
  std::string FUltimoErro;
  std::string FArquivoAtual;
  // Products first met in the coupon being read: dropped again when the coupon is refused.
  std::vector<std::string> FProdutosDoCFe;
};

// ---- EFD writers ---------------------------------------------------------------------------------

// One SAT equipment on one day.
class TEquipamentoSATDiario : public TObject {
public:
  TEquipamentoSATDiario();
  ~TEquipamentoSATDiario() override;

  std::string NumeroSerie;
  std::string Data;  // yyyymmdd
  int NumeroInicial = 0, NumeroFinal = 0;

  TStringList& Totalizadores() { return *FTotalizadores; }
  TStringList& Produtos() { return *FProdutos; }

  // "|C860" with its C890 ICMS totals and its C870/C880 product lines (ordered by per-unit PIS
  // rate, then CST); nothing when the day has neither totals nor products.
  std::unique_ptr<TStringList> fRetornaC860();
  // Adds an ICMS total of the day (key CFOP $ rate $ CST); a total already there adds the amounts
  // and keeps its first observation.
  void pAdicionaTotalC890(const std::string& prCST, const std::string& prCFOP, double prICMS_Aliq,
                          double prVl_Operacao, double prICMS_Base, double prICMS_Valor, int prObservacao);

private:
  std::unique_ptr<TStringList> FTotalizadores, FProdutos;
};

// A legal process referenced for a SAT equipment over a period.
class TProcessosReferenciado : public TObject {
public:
  std::string NrSerieSAT, DataInicio, DataFinal;  // dates yyyymmdd, DataFinal empty when open
  int Origem = 0;
  std::string NrProcesso;

  // "|C890|" process "|" origin "|" when the process covers that equipment and day, else "".
  std::string fRetornaC890(const std::string& prNumeroSerieSAT, const std::string& prData) const;
};

class TExportacaoEFDCFe : public TObject {
public:
  TExportacaoEFDCFe();
  ~TExportacaoEFDCFe() override;

  TStringList& ResumosDiarios() { return *FResumosDiarios; }
  TStringList& ProcessosReferenciados() { return *FProcessos; }
  // Index of the current day summary in ResumosDiarios, -1 before the first one.
  int EquipamentoAtual() const;

  // Announces coupons prDocumentoInicial..prDocumentoFinal of an equipment on a day (yyyymmdd): a
  // new day is created, a known one widens its range; it becomes the current day.
  void pAdicionaSATDia(const std::string& prNrSerieSAT, const std::string& prData, int prDocumentoInicial,
                       int prDocumentoFinal);
  // The C860 block: each day's lines, followed by the C890 lines of the processes covering it.
  std::unique_ptr<TStringList> fCommitC860();

protected:
  // The current day; raises when no day was announced.
  TEquipamentoSATDiario& DiaAtual();

  std::unique_ptr<TStringList> FResumosDiarios, FProcessos;
  TEquipamentoSATDiario* FDiaAtual = nullptr;
};

// The writer of the EFD ICMS/IPI.
class TExportacaoEFDCFe_ICMS : public TExportacaoEFDCFe {
public:
  TExportacaoEFDCFe_ICMS();
  ~TExportacaoEFDCFe_ICMS() override;

  std::string UF_IBGE;       // the company's state, two digits
  std::string CNPJ_Empresa;  // the company's CNPJ, 14 digits

  TStringList& CFes() { return *FCFes; }
  TCFE* CFeAtual() const { return FCFeAtual; }

  // A coupon (prData yyyymmdd, prSerieSAT the equipment's serial); its key is checked and every
  // problem becomes a warning of the coupon. It becomes the coupon in use.
  void pAdicionaC800(int prSituacao, int prNumero, double prVl_CFe, double prVl_PIS, double prVl_Cofins,
                     double prVl_Desconto, double prVl_Mercadorias, double prVl_Despesas, double prVl_ICMS,
                     double prVl_PISST, double prVl_CofinsST, const std::string& prChaveAcesso,
                     const std::string& prCNPJ_CPF, const std::string& prData, const std::string& prSerieSAT);
  // An ICMS total of the coupon in use (ignored for a cancelled coupon).
  void pAdicionaC850(const std::string& prCST, const std::string& prCFOP, double prICMS_Aliq, double prVl_Operacao,
                     double prICMS_Base, double prICMS_Valor, int prObservacao);
  // An ICMS total of the current day; a total already there adds the amounts and keeps its first
  // observation.
  void pAdicionaC890(const std::string& prCST, const std::string& prCFOP, double prICMS_Aliq, double prVl_Operacao,
                     double prICMS_Base, double prICMS_Valor, int prObservacao);
  // Every coupon's C800/C850 lines in access-key order.
  std::unique_ptr<TStringList> fCommitC800(const std::string& prSerieSAT);

private:
  std::unique_ptr<TStringList> FCFes;
  TCFE* FCFeAtual = nullptr;
};

// The writer of the EFD Contribuições.
class TExportacaoEFDCFe_Contribuicoes : public TExportacaoEFDCFe {
public:
  // Only product lines with PIS and COFINS bases other than 0 are kept.
  bool SomenteSAIPisCofins = false;

  // A product's PIS and COFINS values on the current day. A line already there (same product,
  // CST, CFOP and rates) adds the amounts and keeps its first per-unit rates.
  void pAdicionaProdutoDia(const std::string& prCFOP, const std::string& prProduto, double prVl_Produto,
                           int prCSTPISCofins, double prVl_BasePISValor, double prVl_BaseCofinsValor,
                           double prPIS_Aliquota, double prCofins_Aliquota, double prVl_PIS, double prVl_Cofins,
                           double prVl_BasePisQuant, double prVl_BaseCofinsQuant, double prPIS_AliquotaValor,
                           double prCofins_AliquotaValor, double prVL_Desconto);
  // A process of an equipment over a period (dates yyyymmdd, end empty when open); one already
  // registered with the same serial, number and origin keeps its dates.
  void pAdicionaProcReferenciado(const std::string& prNumeroSerieSAT, const std::string& prDataInicio,
                                 const std::string& prDataFim, const std::string& prNrProcesso, int prOrigem);
};

}  // namespace escrita
