#pragma once
// The writer of block 0 of the EFD Contribuições file: the opening 0000, 0001, the SCPs 0035, the
// accountant 0100, the regime 0110/0111, the dispensed periods 0120, the establishments 0140 with
// what the other blocks registered under each (0145, 0150, 0190, 0200 to 0208, 0400, 0450), the
// accounts 0500, the cost centres 0600, the revenue composition 0900 and 0990. Its lines are built
// last (when the other blocks have registered what they reference) and come first in the file.

#include <memory>
#include <string>

#include "core/uLinhaArquivoOficial.h"
#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

// A unit's abbreviation as the file writes it wherever it names the unit (0190, 0200, C170).
using arquivo::TextoUnidade;

// One participant of 0150.
class TLista0150 : public TObject {
public:
  int COD_PART = 0;
  std::string NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
};

// One unit of 0190, with the number of products registered with it.
class TLista0190 : public TObject {
public:
  std::string UNID, DESCR;
  int QTDUTI = 1;
};

// One product of 0200: its key (exit code, or the product number as text) and product number.
class TLista0200 : public TObject {
public:
  // The company whose product registry describes the item, when not the establishment (an SCP's
  // lines kept by the ostensive company); 0 otherwise.
  int CodEmp = 0;
  std::string Codigo;
  int Produto = 0;
  bool TemCodSaida = false;
  int IdxUniMed = -1;
};

class TLista0400 : public TObject {
public:
  int Codigo = 0;
};

class TLista0450 : public TObject {
public:
  std::string COD_INF, TXT;
};

// One establishment (0140) with what the file references under it.
class TLista0140 : public TObject {
public:
  int CODEMP = 0;
  std::string NOME, CNPJ, UF, IE, COD_MUN, IM, SUFRAMA;
  bool MATRIZ = false;
  int COD_INC_TRIB = 0;
  Currency VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
  std::string INFO_CO;
  TListaObjetos REG_0150, REG_0190, REG_0200, REG_0400, REG_0450;
};

// One account of 0500.
class TLista0500 : public TObject {
public:
  TDateTime DT_ALT;
  std::string COD_NAT_CC, IND_CTA;
  int NIVEL = 0;
  std::string COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};

// One cost centre of 0600.
class TLista0600 : public TObject {
public:
  TDateTime DT_ALT;
  int COD_CCUS = 0;
  std::string CCUS;
};

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  TBloco0(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBloco0() override;

  // Empties what the writer gathered for the company; block P is exported again only when the
  // next company's registry asks for it (a company without block P never inherits an earlier one's).
  void LimpaColecao();
  // The revenue totals of register 0900, from zero for each company.
  void InicializaValoresReceitas();
  // COD_VER by the period's end: "006" from 2020, "005" from 2019, "004" from 06/2018, "003" from
  // 07/2012, "002" from 04/2011, else "001".
  std::string GetVersaoLayout() const;
  // The whole of block 0 but 0990 (the screen's options, as the driver reads them).
  void GetReg0000(bool prRetificadora, const std::string& prNumReciboAnterior, int prSitEsp, bool prSemDados,
                  int prInfComp, bool prGerarDezembro, bool prCompRecPer, bool prGerarMesAtualConfig);
  // The block's lines, then 0990 with the block's count.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;

  // ---- the establishment registry
  // The company's establishment, made on first use (a branch registers its head office first);
  // nullptr for a company not in the companies dataset.
  TLista0140* GetIndice0140(int prCodEmp);
  // The participant of the current row of a document dataset (BDCODTER, BDNOMETER, BDCGCTER ...).
  void SetSearchParticipante(int prCodEmp, TDAOFactory& prDao, const std::string& prCodMun);
  void SetSearchProduto(int prCodEmp, int prProduto, const std::string& prCodSaida, const std::string& prUnidade,
                        const std::string& prDescUnidade, int prEmpresaCadastro = 0);
  // The unit's position in 0190 (-1 when both texts are empty).
  int SetSearchUnMedida(int prCodEmp, const std::string& prUnidade, const std::string& prDescricao);
  void SetRemoveUnidadeMedida(int prCodEmp, int prIndice);
  void SetSearchCFOP(int prCodEmp, int prCodNat);
  void SetSearchInfComplementar(int prCodEmp, const std::string& prCodigo, const std::string& prTexto);
  // The text without pipes, cut to 255 characters, trimmed.
  static std::string SetTiraPaip(const std::string& prTexto);
  // Empty when the number is one digit repeated over its whole length, else the number trimmed.
  static std::string fRetornaCPF_CNPJ_Branco(const std::string& prNumero);
  // The 0000 name: special characters dropped, Ç/ç written as C/c.
  static std::string NomeSemEspeciais(const std::string& prNome);

  // ---- register 0145, from the block P generation (the data source's block P datasets). Nothing
  // happens unless the exported company (the companies dataset's current row) has a block P
  // configuration, nor for a value of 0, nor for the rows of a branch below 5 % of CPRB revenue
  // (a head office is never skipped for its share).
  // The company's type-71 row (field 1) the register dataset stands on: the file carries block P,
  // and the establishment takes the company's incidence (COD_INC_TRIB).
  void SetDados0145Reg(int prCodEmp);
  // A branch revenue row (type 73) the branch dataset stands on: the first pass (prSoma) adds it
  // to the legal entity's total FVL_REC_TOT, the second gives that total to the row's establishment.
  void SetDados0145Filial(int prCodEmp, bool prSoma);
  // An activity revenue row (type 74, field 1): added to the establishment's activity revenue.
  void SetDados0145Atividades(int prCodEmp);

  const TListaObjetos& Lista0140() const { return *FLista0140; }
  const TListaObjetos& Lista0500() const { return *FLista0500; }
  const TListaObjetos& Lista0600() const { return *FLista0600; }

  // The company's file carries block P (its registry gathered the figures of 0145).
  bool FExportaBlocoP = false;
  Currency FVL_REC_TOT;
  Currency FValorRecBrutaBlocoA, FValorRecNaoBrutaBlocoA, FValorRecBrutaBlocoC, FValorRecNaoBrutaBlocoC;
  Currency FValorRecBrutaBlocoD, FValorRecBrutaBlocoF, FValorRecBrutaBlocoI, FValorRecBrutaBloco1_RET;

private:
  void Cria();
  std::string GetNatJuridica(int prIndNatPJ, bool prSCP);
  void GetReg0100();
  void GetReg0110();
  void GetReg0111();
  void GetReg0120(bool prGerarDezembro, int prInfComp, bool prGerarMesAtualConfig);
  void GetReg0140();
  void IncluirReg0140(TLista0140& prEstab);
  void GetReg0200(TLista0140& prEstab);
  void GetReg0205(int prCodEmp, const std::string& prCodigo, const std::string& prDescricao);
  void GetReg0900();
  // Adds to the revenue totals the month's exits whose registers no block writer builds itself:
  // goods and consumer notes (C100/C170), CF-e SAT (C870) and the daily summaries of D300.
  void SomaReceitasDocumentos0900();
  double GetValorFormula(const std::string& prColuna, const std::string& prTitulo);
  bool SCPSelecionada();
  // Whether the exported company has a block P configuration; its incidence as COD_INC_TRIB.
  bool TemConfiguracaoBlocoP();
  int CodIncTrib();

  std::unique_ptr<TListaObjetos> FLista0035, FLista0140, FLista0500, FLista0600;
};

}  // namespace escrita::contribuicoes
