#pragma once
// Test support of the import tests that read stored movements: an incoming entry or an exit of March
// 2024 saved through the header, item and product-line managers as the entry screens save them, one
// item per line with one product line each.

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita::teste {

// One item of a document: nature, accounting value, ICMS base and exempt amount, and its product
// lines (product, quantity; the item's value on the first line).
struct TLinhaDocProduto {
  int Natureza = 1102000;
  const char* Valor = "0";
  const char* Base = "0";
  const char* Isentas = "0";
  std::vector<std::pair<int, const char*>> Produtos;
};

// A document of company prEmp, key prChave, day prDia of March 2024, model 55, participant prTer
// (0: none), situation prSituacao, reference 202403.
struct TDocProduto {
  int Emp = 1;
  int Chave = 0;
  int Dia = 5;
  int Ter = 0;
  int Situacao = 0;
  int Modelo = 55;
  std::vector<TLinhaDocProduto> Itens;
};

template <class TItens, class TProdutos>
void GravaItensDocProduto(TItens* prItens, TProdutos* prProdutos, const TDocProduto& d) {
  int wOrdem = 0;
  for (const TLinhaDocProduto& l : d.Itens) {
    prItens->Append();
    prItens->FN("BDCODEMP").SetAsInteger(d.Emp);
    prItens->FN("BDCHAVE").SetAsInteger(d.Chave);
    prItens->FN("BDORDEM").SetAsInteger(++wOrdem);
    prItens->FN("BDCODNAT").SetAsInteger(l.Natureza);
    prItens->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(l.Valor));
    prItens->FN("BDBASEICMS").SetAsCurrency(Currency::Parse(l.Base));
    prItens->FN("BDISENTASICMS").SetAsCurrency(Currency::Parse(l.Isentas));
    prItens->Post();
    int wOrdemPro = 0;
    for (const auto& [prod, qtd] : l.Produtos) {
      prProdutos->Append();
      prProdutos->SetCODEMP(d.Emp);
      prProdutos->SetCHAVE(d.Chave);
      prProdutos->SetORDEM(wOrdem);
      prProdutos->SetORDEMPRO(++wOrdemPro);
      prProdutos->FN("BDCODPROD").SetAsInteger(prod);
      prProdutos->FN("BDQTDITEM").SetAsFloat(Currency::Parse(qtd).ToDouble());
      prProdutos->SetVLRITEM(wOrdemPro == 1 ? Currency::Parse(l.Valor) : Currency(0));
      prProdutos->Post();
    }
  }
}

template <class THeader>
void PreencheCabecalhoDocProduto(THeader* h, const TDocProduto& d) {
  const TDateTime wData = EncodeDate(2024, 3, d.Dia);
  h->Append();
  h->FN("BDCODEMP").SetAsInteger(d.Emp);
  h->FN("BDCHAVE").SetAsInteger(d.Chave);
  h->FN("BDNUMDOCINI").SetAsString(std::to_string(d.Chave));
  h->FN("BDDATAEMISSAO").SetAsDateTime(wData);
  h->FN("BDREFLAN").SetAsInteger(202403);
  h->FN("BDCONDPGTO").SetAsInteger(0);
  h->FN("BDCODSITNF").SetAsInteger(d.Situacao);
  h->FN("BDMODELO").SetAsInteger(d.Modelo);
  if (d.Ter > 0) h->FN("BDCODTER").SetAsInteger(d.Ter);
}

inline void GravaEntradaDocProduto(TComponent& prDono, const TDocProduto& d) {
  auto* h = TLancamentoEntradaMGR::CreateMgr(&prDono, true, false);
  h->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  PreencheCabecalhoDocProduto(h, d);
  h->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, d.Dia));
  h->FN("BDESPECIE").SetAsString("NF");
  h->Post();
  auto* i = TLancamentoItemEntradaMGR::CreateMgr(h, true, false);
  i->Inicializa();
  i->SetDataLan(EncodeDate(2024, 3, d.Dia));
  i->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
  GravaItensDocProduto(i, TOKA_EMP_TMOVPROENTMGR::CreateMgr(&prDono, true), d);
}

inline void GravaSaidaDocProduto(TComponent& prDono, const TDocProduto& d) {
  auto* h = TLancamentoSaidaMGR::CreateMgr(&prDono, true);
  h->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
  PreencheCabecalhoDocProduto(h, d);
  h->Post();
  GravaItensDocProduto(TLancamentoItemSaidaMGR::CreateMgr(&prDono, true), TOKA_EMP_TMOVPROSAIMGR::CreateMgr(&prDono, true),
                       d);
}

}  // namespace escrita::teste
