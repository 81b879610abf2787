#pragma once
// The postings an incoming item line makes, decided from its values and the company's integration
// kinds: the accounting value with the discount and the withholdings, then the taxes. The on-line
// accounting pass of item lines looks up the accounts of each formula or kind and writes the
// postings (a posting of value 0 writes nothing and is left out here).

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemPadraoDB.h"

namespace escrita {

// ICMS integration kinds the incoming postings tell apart.
constexpr int cTipoIntICMSNotaNota = 0;            // tiNotaNotaIcms
constexpr int cTipoIntICMSSimplesNacional = 3;     // tiValoresSimplesNacionalICMS

struct TLancamentoOnlineItemEntrada {
  char Lado = 'T';       // 'D' debit, 'C' credit, 'T' debit and credit in one posting
  std::string Formula;   // account formula; empty: the list of the kind
  TTipoOnlineNat Tipo = ttoLan;
  TTipoHistVinc Historico = thvNenhum;
  Currency Valor;
  bool SCP = false;      // posted for the item's partnership company
};

struct TDadosLancamentoItemEntrada {
  bool Recontabilizacao = false;
  // Re-accounting choices: the accounting value (with discount and withholdings) and each tax.
  bool EscolhaDadosLan = true, EscolhaICMS = true, EscolhaIPI = true, EscolhaPis = true, EscolhaCofins = true;
  bool Validando = false;
  // Value, discount and withholdings (left out when the item is posted through its apportionment).
  bool PorRateio = false;
  Currency Valor;
  Currency Desconto;
  bool ContabilizaDesconto = false;  // the discount and withholdings go with this item
  bool ContabilizaRetencao = true;   // re-accounting: the withholdings switch
  TTipoIntegracaoDesconto TipoDesconto = tiNotaCapaDesc;
  int CondPgto = 0;                  // header's BDCONDPGTO
  bool DescontoTemCredito = true;    // the discount list found has a credit account
  TRetencao Retencoes;
  // Taxes.
  int TipoICMS = cTipoIntICMSNotaNota;
  bool GuiaSNICMS = false;   // ContabilizaGuiaSN of the ICMS kind 0 (the Simples Nacional guide posts the ICMS)
  bool GuiaSNDifal = false;  // ContabilizaGuiaSN of kind 3 (the guide posts the differential)
  Currency ICMS, ST, FCPST, ICMSConc, FCP, IVAMVA, IPI, PIS, COFINS;
  // The company's DIME configuration has the presumed credit: the ICMS is reversed on the accounts
  // of the presumed credit (on save only).
  bool CreditoPresumido = false;
  int TipoIPI = 0, TipoPIS = 0, TipoCOFINS = 0;
  bool PisCofinsPermitido = true;    // the return rule (PermitePisCofinsEntrada)
  Currency Diferencial;
  bool PodeDiferencial = true;
  Currency Antecipacao;
  bool PodeAntecipacao = true;
  bool DifalJaLancado = false;
  Currency FCPDest, DifalDest, DifalRem;
};

// The postings of one incoming item, in order.
std::vector<TLancamentoOnlineItemEntrada> PlanoLancamentosItemEntrada(const TDadosLancamentoItemEntrada& prDados);

// Whether PIS and COFINS of an incoming item are posted: always, unless the company's
// BDFORMATRIBUTACAO is 1 and its BDCODENQFED 3; then only for a nature flagged as a return
// (prNaturezaDevolucao: 1 yes, 0 no, -1 unknown, which allows).
bool PermitePisCofinsEntrada(int prFormaTributacao, int prCodEnqFed, int prNaturezaDevolucao);

}  // namespace escrita
