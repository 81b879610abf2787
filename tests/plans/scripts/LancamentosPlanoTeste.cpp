#include "LancamentosPlanoTeste.h"

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uVarAliqICMS.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/Valores.h"

namespace escrita::teste {

void GravaEntradaPlano(TComponent& prDono, const TEntradaPlano& e) {
  const TDateTime wData = EncodeDate(2024, 3, e.Dia);
  auto* H = TLancamentoEntradaMGR::CreateMgr(&prDono, true, false);
  H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
  H->Append();
  H->SetCODEMP(e.Empresa);
  H->SetCHAVE(e.Chave);
  H->FN("BDNUMDOCINI").SetAsString(e.Numero);
  H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
  H->FN("BDDATAEMISSAO").SetAsDateTime(wData);
  H->FN("BDCONDPGTO").SetAsInteger(e.CondPgto);
  H->FN("BDCODSITNF").SetAsInteger(0);
  H->FN("BDESPECIE").SetAsString("NF");
  H->FN("BDMODELO").SetAsInteger(55);
  if (e.Serie) H->FN("BDSERIE").SetAsString(e.Serie);
  if (e.Participante > 0) H->FN("BDCODTER").SetAsInteger(e.Participante);
  Currency wTotal;
  for (const TItemPlano& it : e.Itens) wTotal += Moeda(it.Valor);
  H->FN("BDVALORNOTA").SetAsCurrency(wTotal);
  H->Post();

  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
  I->Inicializa();
  I->SetDataLan(wData);
  I->CommandText("select * from OKA_EMP_TMOVENTITENS where 1 = 0");
  auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(&prDono, true);
  auto* V = TVarAliqICMSMGR::CreateMgr(&prDono, true, false, false, false, ttmEnt);
  V->CommandText("select * from OKA_EMP_TMOVENTVARALIQ where 1 = 0");
  int wOrdem = 0;
  for (const TItemPlano& it : e.Itens) {
    ++wOrdem;
    Currency wPIS, wCOF;
    for (const TProdutoPlano& p : it.Produtos) {
      wPIS += Moeda(p.VlrPIS);
      wCOF += Moeda(p.VlrCOF);
    }
    I->Append();
    I->SetCODEMP(e.Empresa);
    I->SetCHAVE(e.Chave);
    I->SetORDEM(wOrdem);
    I->FN("BDCODNAT").SetAsInteger(it.Natureza);
    I->SetCODCSTICMS(Variant(it.CSTICMS));
    I->SetALIQICMS(Moeda(it.Aliq));
    I->SetVLRCONTAB(Moeda(it.Valor));
    I->FN("BDVLRPIS").SetAsCurrency(wPIS);
    I->FN("BDVLRCOFINS").SetAsCurrency(wCOF);
    I->Post();
    int wOrdemPro = 0;
    for (const TProdutoPlano& p : it.Produtos) {
      P->Append();
      P->SetCODEMP(e.Empresa);
      P->SetCHAVE(e.Chave);
      P->SetORDEM(wOrdem);
      P->SetORDEMPRO(++wOrdemPro);
      P->FN("BDCODPROD").SetAsInteger(7);
      P->SetVLRITEM(Moeda(it.Valor));
      P->FN("BDCODCSTPIS").SetAsInteger(p.CSTPIS);
      P->FN("BDALIQPIS").SetAsCurrency(Moeda(p.AliqPIS));
      P->FN("BDVLRPIS").SetAsCurrency(Moeda(p.VlrPIS));
      P->FN("BDCODCSTCOF").SetAsInteger(p.CSTCOF);
      P->FN("BDALIQCOFINS").SetAsCurrency(Moeda(p.AliqCOF));
      P->FN("BDVLRCOFINS").SetAsCurrency(Moeda(p.VlrCOF));
      P->Post();
    }
    int wOrdemICMS = 0;
    for (const char* a : it.Aliquotas) {
      V->Append();
      V->SetCODEMP(e.Empresa);
      V->SetCHAVE(e.Chave);
      V->SetORDEM(wOrdem);
      V->SetORDEMICMS(++wOrdemICMS);
      V->SetALIQICMS(Moeda(a).ToDouble());
      V->Post();
    }
  }
  if (e.Parcelas > 0) {
    auto* R = TMovParEntMGR::CreateMgr(&prDono, true);
    R->CommandText("select * from OKA_EMP_TMOVENTPAR where 1 = 0");
    for (int i = 1; i <= e.Parcelas; ++i) {
      R->Append();
      R->FN("BDCODEMP").SetAsInteger(e.Empresa);
      R->FN("BDCHAVE").SetAsInteger(e.Chave);
      R->FN("BDORDEMPAR").SetAsInteger(i);
      R->FN("BDVALORPAR").SetAsCurrency(Moeda("10"));
      R->Post();
    }
  }
}

TExecucaoPlano ExecutaPlanoEntradas(int prPlano, TFamiliaScriptsPeriodo prFamilia) {
  constexpr const char* cFamilia = "teste: construtores do plano";
  struct TFamiliaRegistrada {
    explicit TFamiliaRegistrada(TFamiliaScriptsPeriodo f) { TPlanoTrocaLancamentosMGR::RegistraFamiliaScripts(cFamilia, std::move(f)); }
    ~TFamiliaRegistrada() { TPlanoTrocaLancamentosMGR::RemoveFamiliaScripts(cFamilia); }
  } wRegistro(std::move(prFamilia));
  TComponent wTela(nullptr);
  TEdit_Codigo_Search_KVT wEmpresa(&wTela), wPlano(&wTela), wChave(&wTela);
  TEdit_Date_Padrao_KVT wIni(&wTela), wFim(&wTela);
  TInconsistencias_KVT wInc(nullptr);
  wEmpresa.SetValor(7);
  wPlano.SetValor(prPlano);
  wIni.SetData(EncodeDate(2024, 3, 1));
  wFim.SetData(EncodeDate(2024, 3, 31));
  TPlanoTrocaLancamentosMGR r(&wTela);
  r.EditCodEmp = &wEmpresa;
  r.EditCodPlanoTroca = &wPlano;
  r.EditChave = &wChave;
  r.EditDataInicial = &wIni;
  r.EditDataFinal = &wFim;
  r.TipoTrocaLancTroca = tltEntradas;
  r.Inconsistencias = &wInc;
  {
    TComponent d(nullptr);
    auto* m = TLancamentoEntradaMGR::CreateMgr(&d, false, false);
    TTextoSQL w("where ENT.BDCODEMP = ");
    w << 7;
    m->GetConsultaEntrada(w);
    r.SqlConsultaOriginal = m->GetCommandText();
  }
  TExecucaoPlano x;
  try {
    x.Gravou = r.Execute(false, true);
  } catch (const std::exception& e) {
    x.Erro = e.what();
  }
  x.Sessao = r.Sessao();
  x.Script = r.ListaSqlTroca()->ToVector();
  x.Abortada = r.DAOAcoesTroca()->GetTrocaAbortada();
  x.Mensagem = r.DAOAcoesTroca()->GetMensagemTrocaAbortada();
  if (TStringList* g = r.DAOAcoesTroca()->GetSLMsgBaixaAgrupada())
    for (int i = 0; i < g->Count(); ++i) x.BaixasAgrupadas.push_back((*g)[i]);
  x.Inconsistencias = wInc.LinhasExibicao();
  return x;
}

void GravaSaidaPlano(TComponent& prDono, int prEmpresa, int prChave,
                     const std::vector<std::pair<int, const char*>>& prItens, const char* prEspecie,
                     int prModelo) {
  auto* h = TLancamentoSaidaMGR::CreateMgr(&prDono, true);
  h->CommandText("select * from OKA_EMP_TMOVSAI where 1 = 0");
  h->Append();
  h->FN("BDCODEMP").SetAsInteger(prEmpresa);
  h->FN("BDCHAVE").SetAsInteger(prChave);
  h->FN("BDNUMDOCINI").SetAsString(std::to_string(prChave));
  h->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
  h->FN("BDCONDPGTO").SetAsInteger(0);
  h->FN("BDCODSITNF").SetAsInteger(0);
  h->FN("BDMODELO").SetAsInteger(prModelo);
  if (prEspecie) h->FN("BDESPECIE").SetAsString(prEspecie);
  Currency wTotal;
  for (const auto& i : prItens) wTotal += Currency::Parse(i.second);
  h->FN("BDVALORNOTA").SetAsCurrency(wTotal);
  h->Post();
  auto* i = TLancamentoItemSaidaMGR::CreateMgr(&prDono, true);
  int wOrdem = 0;
  for (const auto& [n, v] : prItens) {
    i->Append();
    i->FN("BDCODEMP").SetAsInteger(prEmpresa);
    i->FN("BDCHAVE").SetAsInteger(prChave);
    i->FN("BDORDEM").SetAsInteger(++wOrdem);
    i->FN("BDCODNAT").SetAsInteger(n);
    i->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(v));
    i->Post();
  }
}

void GravaNaturezaPlano(TComponent& prDono, int prNatureza, const std::string& prClassificacao) {
  auto* t = TNaturezaOperacaoMGR::CreateMGR(&prDono, true);
  t->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  t->Append();
  t->SetCODNAT(prNatureza);
  t->SetCLASSIFICACAO(prClassificacao);
  t->Post();
}

void GravaParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc) {
  auto* t = TTERCEIROMGR::CreateMgr(&prDono, true);
  t->CommandText("select * from TTERCEIRO where 1 = 0");
  t->Append();
  t->SetCODTER(prCodigo);
  t->SetNOMETER("Participante " + std::to_string(prCodigo));
  t->SetCGCTER(prDoc);
  t->Post();
}

}  // namespace escrita::teste
