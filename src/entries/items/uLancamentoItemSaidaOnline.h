#pragma once
// The postings an exit item line makes, decided from its values and the company's integration
// kinds: the accounting value with the discount and the withholdings, then the taxes, the rate
// differential and the destination-state values; and the statements of the rural producer's
// commercialization record that the payroll product receives with the save.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

struct TLancamentoOnlineItemSaida {
  char Lado = 'T';      // 'D' debit, 'C' credit, 'T' debit and credit in one posting
  std::string Formula;  // account formula; empty: the list of the kind
  TTipoOnlineNat Tipo = ttoLan;
  TTipoHistVinc Historico = thvNenhum;
  Currency Valor;
  bool SCP = false;  // posted for the item's partnership company
};

// What a re-accounting of exits posts again.
struct TEscolhasRecontabilizacaoSaida {
  bool DadosLan = true;  // the value with the discount and the withholdings (and the down payment)
  bool ICMS = true, IPI = true, Pis = true, Cofins = true;
};

struct TDadosLancamentoItemSaida {
  // A re-accounting: no validation branch, every posting of the value, discount and withholdings
  // without the partnership company, only the chosen taxes, no FCP-ST, ICMS CONC, FCP or rate
  // differential, the destination-state values of the row itself.
  bool Recontabilizacao = false;
  TEscolhasRecontabilizacaoSaida Escolhas;
  bool Validando = false;
  // The item is posted through its apportionment: value, discount and withholdings are left out.
  bool PorRateio = false;
  Currency Valor;
  Currency Desconto;
  // The discount goes with this item (already decided against the debit account of its list).
  bool ContabilizaDesconto = false;
  TTipoIntegracaoDesconto TipoDesconto = tiNotaCapaDesc;
  int CondPgto = 0;  // header's BDCONDPGTO
  TRetencao Retencoes;
  // Taxes.
  int TipoICMS = 0;          // 0 note by note, 3 Simples Nacional values
  bool GuiaSNICMS = false;   // ContabilizaGuiaSN with kind 0 (the guide's ICMS is posted)
  bool GuiaSNDifal = false;  // ContabilizaGuiaSN with kind 3 (the guide posts the differential)
  Currency ICMS, ST, FCPST, ICMSConc, FCP, IPI, PIS, COFINS;
  int TipoIPI = 0, TipoPIS = 0, TipoCOFINS = 0;
  Currency Diferencial;
  bool PodeDiferencial = true;
  bool DifalJaLancado = false;
  Currency FCPDest, DifalDest, DifalRem;  // of the C100, else of the D100
};

// The discount list of an exit: "SAIDESC" by header, or by nature "NATVDESC", "NATPDESC",
// "NATODESC" for payment conditions 0, 1, 2 (false: no list for another condition).
bool FormulaDescontoSaida(TTipoIntegracaoDesconto prTipo, int prCondPgto, std::string& prFormula,
                          TTipoOnlineNat& prTipoOnline);

// Whether any of the ten withholdings that decide the postings of the value is set (the IRRF,
// royalties and other withholdings are not looked at).
bool TemRetencoesSaida(const TRetencao& prRetencoes);

// The postings of one exit item, in order (a value of 0 is left out).
std::vector<TLancamentoOnlineItemSaida> PlanoLancamentosItemSaida(const TDadosLancamentoItemSaida& prDados);

// The rural producer's commercialization record of an exit for the payroll product.
struct TDadosProdRuralSaida {
  int Empresa = 0;
  int ChaveSaida = 0;
  // The company: its CNPJ/CPF as registered, tax classification, CAEPF kind, legal nature.
  std::string CNPJEmpresa;
  int CodClaTri = 0;
  int TipoCAEPF = 0;
  std::string CodNatJur;
  // The rural producer data of the exit.
  int OrdemIndCom = 0;
  Currency VlrFunrural, VlrSenar, VlrGilrat;
  // The participant's document and the header's document data.
  std::string CNPJParticipante;
  TDateTime DataEmissao;
  std::string Serie, NumDoc;
  Currency ValorNota;
};

// Whether the company's document is a CPF (at most 11 digits, whatever the punctuation): only such
// a company has the record.
bool EmpresaPorCPFProdRural(const std::string& prDocumento);
// Whether the record is written: Funrural + SENAR + GILRAT above 0, indicator 3, 4 or 5, tax
// classification 21 or 22, CAEPF kind 2, legal nature "4120", participant's document of at most 14
// digits (a CPF or a CNPJ, formatted or not).
bool GravaRegistroProdRural(const TDadosProdRuralSaida& prDados);
// The commercialization kind of the indicator: "5" for 3, "3" for 4, "1" for 5.
std::string TipoComercializacaoProdRural(int prOrdemIndCom);
// The statements of the record under payroll key prChaveRH: the record itself and its link to the
// exit.
std::vector<std::string> SQLRegistroProdRural(const TDadosProdRuralSaida& prDados, int prChaveRH);
// The statement that removes the exit's link to its record.
std::string SQLApagarVinculoProdRural(int prEmpresa, int prChaveSaida);

}  // namespace escrita
