// Services inside an NF-e: which lines of a conjugated note are services taxed by the municipal ISS,
// the service nature of their items, the test of a service line already met in the run, and the
// links of the service entries to staged entries following those entries to their final keys.
#include <map>
#include <set>
#include <string>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

bool TXMLImportNFe::IsNFeComServico(int prCodNat) {
  bool wServico = false;
  for (int p = 1; p <= 7; ++p)
    if (p != 4 && prCodNat == p * 1000000 + 933000) wServico = true;
  TClientDataSet* D = FCDSProdutos;
  if (!wServico || !D || D->IsEmpty() || D->Eof()) return false;
  auto wPositivo = [D](const char* prCampo) {
    return !D->Value(prCampo).IsNull() && D->AsCurrency(prCampo) > Currency();
  };
  return wPositivo("BDISS_BC") || wPositivo("BDISS_ALIQ") || wPositivo("BDISS_ISS") || !D->Value("BDISS_MUNFG").IsNull() ||
         (!D->Value("BDISS_ATIV").IsNull() && !D->AsString("BDISS_ATIV").empty()) || !D->Value("BDISS_IND").IsNull() ||
         !D->Value("BDISS_INC").IsNull();
}

int TXMLImportNFe::GetCFOPServico(int prCODNAT) {
  for (int p = 1; p <= 7; ++p)
    if (p != 4 && prCODNAT == p * 1000000 + 933999) return p * 1000000 + 933000;
  return prCODNAT;
}

bool TXMLImportNFe::VerificaDuplicidade(TImportacaoMovProPadrao* prImportacaoMovPro, int prCodEmp, int prChaveLan,
                                        int prChaveSer, int prCountProd) {
  const bool wSaida = prImportacaoMovPro && prImportacaoMovPro->InheritsFrom("TImportacaoMovProSai");
  const std::string wSufixo = wSaida ? "SAI" : "ENT";
  // Its parts apart, so that 1, 23 is not 12, 3.
  const std::string wChave = std::to_string(prCodEmp) + "|" + std::to_string(prChaveLan) + "|" +
                             std::to_string(prChaveSer) + "|" + std::to_string(prCountProd) + "|" + wSufixo;
  TDAOFactory* V = wSaida ? FVinculosServicoSai : FVinculosServicoEnt;
  const bool wRepetido =
      V && V->Active() && FListaNotas.contains(wChave) &&
      V->SearchKey(wSaida ? "BDCODEMP;BDCHAVESAI;BDCHAVESER" : "BDCODEMP;BDCHAVEENT;BDCHAVESER",
                   {Variant(prCodEmp), Variant(prChaveLan), Variant(prChaveSer)});
  FListaNotas.insert(wChave);
  return wRepetido;
}

void TXMLImportNFe::CriaDAOServicos() {
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  LancamentoServicoDAO = wGuarda(TLancamentoServicoMGR::CreateMgr(this, true, true));
  LancamentoServicoDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  // The run's company: the linking of the staged links reads the company's staged and stored
  // goods documents by it.
  LancamentoServicoDAO->SetCodEmpresa(FCodEmp);
  LancamentoItemServicoDAO = TLancamentoItemServicoMGR::CreateMgr(LancamentoServicoDAO, true, true);
  LancamentoServicoDAO->AddAggregateDAO(LancamentoItemServicoDAO);
  LancamentoItemServicoDAO->SetDAONaturezaOperacao(NaturezaDAO);
  // Only the run's withholdings: a provisional key of the run may be a stored entry's.
  auto* R = TRetencaoServicoMGR::CreateMgr(LancamentoServicoDAO, false, true);
  TRetencaoServicoMGR::AbreSomenteImportados(R);
  LancamentoServicoDAO->AddAggregateDAO(R);
  FVinculosServicoSai = LancamentoServicoDAO->GetTOL_OKA_EMP_TMOVSAI_SERMGR();
  FVinculosServicoEnt = LancamentoServicoDAO->GetTOL_OKA_EMP_TMOVENT_SERMGR();
  // Staged entries take their final keys only at their commit, which comes before the service
  // entries' (the review writes its nodes in the order of GetListaDAOImportacao).
  if (LancamentoEntradaDAO)
    LancamentoEntradaDAO->SetAntesChaveiaSessao(
        [this](int prEmp, int prPrimeira) { ChaveiaVinculosServicoEntradas(prEmp, prPrimeira); });
  ImportacaoLancamentoServico = wGuarda(new TImportacaoLancamentoServico(this));
  ImportacaoLancamentoServico->SetDAOLancamento(LancamentoServicoDAO);
  ImportacaoLancamentoServico->SetDAOTerceiro(TerceiroDAO);
  ImportacaoLancamentoServico->SetInconsistencias(GetInconsistenciasKVT());
  ImportacaoItemServico = wGuarda(new TImportacaoItemLancamentoServico(this));
  ImportacaoItemServico->SetDAOItem(LancamentoItemServicoDAO);
  ImportacaoItemServico->SetDAOLancPadrao(LancamentoServicoDAO);
}

void TXMLImportNFe::LancaServicoDaLinha(TImportacaoMovProPadrao* prImportacaoMovPro, int prCodNat) {
  TField* f = FAcoesInconsistencia && FAcoesInconsistencia->Active() && !FAcoesInconsistencia->IsEmpty()
                  ? FAcoesInconsistencia->FindField("BDSEMIMPORTCONJU")
                  : nullptr;
  if (f && !f->IsNull() && UpperCase(Trim(f->AsString())) == "TRUE") return;
  if (IsNFeComServico(prCodNat)) SetImportacaoLancamentoServico(prImportacaoMovPro, FCDSProdutos);
}

bool TXMLImportNFe::ServicoGuardado(int prCodEmp, const std::string& prChaveNFe, int prTipLan) {
  std::string wDigitos;
  for (char c : prChaveNFe)
    if (c >= '0' && c <= '9') wDigitos += c;
  if (wDigitos.size() != 44 || !LancamentoServicoDAO) return false;
  TTextoSQL w("select count(*) from OKA_EMP_TMOVSER s where s.BDCODEMP = ");
  w << prCodEmp << " and s.BDTIPLAN = " << prTipLan << " and s.BDCHAVENFE_MOD55 = ";
  w.Literal(wDigitos);
  return LancamentoServicoDAO->Conexao().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

void TXMLImportNFe::SetImportacaoLancamentoServico(TImportacaoMovProPadrao* prImportacaoMovPro,
                                                   TClientDataSet* prCdsProduto) {
  TImportacaoLancamentoServico* S = ImportacaoLancamentoServico;
  TImportacaoItemLancamentoServico* T = ImportacaoItemServico;
  TClientDataSet* P = prCdsProduto;
  if (!S || !T || !LancamentoServicoDAO || !P || P->IsEmpty()) return;
  const bool wSaida = prImportacaoMovPro && prImportacaoMovPro->InheritsFrom("TImportacaoMovProSai");
  TImportacaoLancamentoEntSai* H = wSaida ? static_cast<TImportacaoLancamentoEntSai*>(ImportacaoLancamentoSaida)
                                          : ImportacaoLancamentoEntrada;
  TImportacaoItemLancamentoEntSai* I =
      wSaida ? static_cast<TImportacaoItemLancamentoEntSai*>(ImportacaoItemSaida) : ImportacaoItemEntrada;
  if (!H || !I) return;
  const int wOrigem = wSaida ? 135 : 153;
  // A note whose service entry is already stored for the company (an exit imported again, which
  // the session drops at the confirm) gets no second one.
  if (ServicoGuardado(H->GetCODEMP_Lay(), H->GetChaveNFeLay(), wSaida ? 0 : 1)) return;
  S->InicializaVariaveis();
  S->SetTIPLANLay(wSaida ? 0 : 1);
  S->SetCodTipoLay(wOrigem);
  S->SetCodEmpLay(H->GetCODEMP_Lay());
  S->SetNumDocIniLay(H->GetNumDocIniLay());
  S->SetNumDocFimLay(H->GetNumDocFimLay());
  S->SetDataEmissaoLay(H->GetDataEmissaoLay());
  S->SetDT_EXE_SERVLay(H->GetDataEmissaoLay());
  S->SetSerieLay(H->GetSerieLay());
  S->SetEspecieLay(H->GetEspecieLay());
  S->SetCodTerLay(H->GetCODTER_Lay());
  S->SetAltCodTerLay(H->GetAltCodTerLay());
  S->SetModeloLancamento(H->GetModeloLancamento());
  S->SetChaveNFe55Lay(H->GetChaveNFeLay());
  S->SetCondPgtoLay(H->GetCondPgtoLay());
  if (H->GetDataCancLay().Value <= 0) {
    S->SetCODSITNFLay(H->GetCodSitNFLay());
  } else {
    S->SetDataCancLay(H->GetDataCancLay());
    S->SetCODSITNFLay(2);
  }
  TDAOFactory* wCabecalho = H->GetDAOLancPadrao();
  if (TField* c = wCabecalho ? wCabecalho->FindField("BDCODCID") : nullptr)
    S->SetCODCIDLay(c->AsInteger());
  else
    S->SetCODCIDLay(H->GetCodCidTer());
  S->SetVLRRETPISLay(H->GetVLRRETPISLay());
  S->SetVLRRETCOFINSLay(H->GetVLRRETCOFINSLay());
  S->SetVLRRETCSOCIALLay(H->GetVLRRETCSOCIALLay());
  S->SetVLRRETIRLay(H->GetVLRRETIRLay());
  S->SetVLRRETISSLay(H->GetVLRISSRETLay());
  S->SetRegistro(false, false);
  TLancamentoServicoMGR* L = LancamentoServicoDAO;
  if (L->IsEmpty()) return;
  if (TField* st = L->FindField("BDCODSTATUSLAN"); st && st->AsInteger() != 2) {
    L->Edit();
    st->SetAsInteger(2);
    L->Post();
  }
  const int wChaveSer = L->FN("BDCHAVE").AsInteger();
  const int wEmp = H->GetCODEMP_Lay();
  const int wChaveLan = H->GetChaveLancamento() > 0 ? H->GetChaveLancamento() : FChaveNota;

  T->InicializaVariaveis();
  T->SetCodEmpLay(I->GetCodEmpLay());
  T->SetChaveLay(wChaveSer);
  T->SetCodNatLay(GetCFOPServico(I->GetCodNatLay()));
  T->SetCodTipoLay(wOrigem);
  T->SetVlrContabLay(I->GetVlrContabLay());
  T->SetDescontoLay(I->GetDescontoLay());
  T->SetVlrPISLay(I->GetVlrPISLay());
  T->SetVlrCofinsLay(I->GetVlrCofinsLay());
  T->SetVLRIRSERLay(H->GetVLRRETIRLay());
  if (P->AsCurrency("BDISS_BC") != Currency()) T->SetBCISSSERLay(P->AsCurrency("BDISS_BC"));
  if (P->AsCurrency("BDISS_ALIQ") != Currency()) T->SetALIQREDISSSERLay(P->AsCurrency("BDISS_ALIQ"));
  if (P->AsCurrency("BDISS_ISS") != Currency()) T->SetVLRISSSERLay(P->AsCurrency("BDISS_ISS"));
  if (!Trim(P->AsString("BDISS_ATIV")).empty()) T->SetCODMUNATVMLay(P->AsString("BDISS_ATIV"));
  // In the order the duplicate test defines: company, goods key, service key, line.
  if (VerificaDuplicidade(prImportacaoMovPro, wEmp, wChaveLan, wChaveSer, P->GetRecNo())) return;
  T->SetRegistro(false, true, false, false);

  // The link, once per pair of keys; the exits' setter also keeps the first key it got, and so
  // does the entries' link here (the key of a staged entry changes at its commit).
  auto wLiga = [&](auto* V, const char* prCampos, auto prSetChaveLan) {
    if (!V || V->SearchKey(prCampos, {Variant(wEmp), Variant(wChaveLan), Variant(wChaveSer)})) return;
    V->Append();
    V->SetCODEMP(wEmp);
    (V->*prSetChaveLan)(wChaveLan);
    V->SetCHAVESER(wChaveSer);
    if (TField* a = V->FindField("BDCHAVEENTALT"); a && a->IsNull()) a->SetAsInteger(wChaveLan);
    V->Post();
  };
  if (wSaida)
    wLiga(L->GetTOL_OKA_EMP_TMOVSAI_SERMGR(), "BDCODEMP;BDCHAVESAI;BDCHAVESER", &TTOL_OKA_EMP_TMOVSAI_SER::SetCHAVESAI);
  else
    wLiga(L->GetTOL_OKA_EMP_TMOVENT_SERMGR(), "BDCODEMP;BDCHAVEENT;BDCHAVESER", &TTOL_OKA_EMP_TMOVENT_SER::SetCHAVEENT);
}

void TXMLImportNFe::ChaveiaVinculosServicoEntradas(int prEmp, int prPrimeira) {
  TDAOFactory* V = FVinculosServicoEnt;
  TLancamentoEntradaMGR* E = LancamentoEntradaDAO;
  if (!V || !V->Active() || V->IsEmpty() || !E) return;
  std::set<int> wRetidas;
  const auto wPares = sessao_documentos::ChavesFinaisSessao(E, "TMP_OKA_EMP_TMOVENT_TEMP", E->GetSessaoImp(), prEmp,
                                                            prPrimeira, &wRetidas);
  const std::map<int, int> wFinais(wPares.begin(), wPares.end());
  TField* wAlt = V->FindField("BDCHAVEENTALT");
  TField* wMarca = V->FindField("BDINCONSISTENTE");
  // Unsorted, so that a link that takes its new key stays where the walk left it.
  const std::string wIndice = V->GetIndexFieldNamesProperty();
  V->SetIndexFieldNamesProperty("");
  for (V->First(); !V->Eof(); V->Next()) {
    if (V->FN("BDCODEMP").AsInteger() != prEmp) continue;
    // By the key the link was written with: the review may have pointed it elsewhere since (a
    // stored entry of the same document), and then it no longer names a staged entry.
    const int wProvisoria = wAlt && !wAlt->IsNull() ? wAlt->AsInteger() : V->FN("BDCHAVEENT").AsInteger();
    const auto f = wFinais.find(wProvisoria);
    if (f == wFinais.end() || V->FN("BDCHAVEENT").AsInteger() != wProvisoria) continue;
    V->Edit();
    V->FN("BDCHAVEENT").SetAsInteger(f->second);
    if (wMarca && wRetidas.contains(wProvisoria)) wMarca->SetAsInteger(1);
    V->Post();
  }
  V->SetIndexFieldNamesProperty(wIndice);
}

void TXMLImportNFe::CancelaServicosVinculados(int prEmp, const std::string& prChaveNFe, const Variant& prData,
                                              bool prZera) {
  TLancamentoServicoMGR* S = LancamentoServicoDAO;
  if (!S || S->IsEmpty()) return;
  std::string wDigitos;
  for (char c : prChaveNFe)
    if (c >= '0' && c <= '9') wDigitos += c;
  if (wDigitos.empty()) return;
  std::set<int> wServicos;
  // The run's goods documents of the note, those of the packet in memory and those staged before,
  // and the service entries their links name.
  auto wDoLado = [&](TDAOFactory* prGoods, TDAOFactory* prLinks, const char* prColuna, TTextoSQL::TTrecho prSessao) {
    if (!prGoods || !prLinks || !prLinks->Active() || prLinks->IsEmpty()) return;
    std::set<int> wDocumentos;
    for (prGoods->First(); !prGoods->Eof(); prGoods->Next())
      if (prGoods->FN("BDCODEMP").AsInteger() == prEmp && Trim(prGoods->FN("BDCHAVENFE").AsString()) == wDigitos)
        wDocumentos.insert(prGoods->FN("BDCHAVE").AsInteger());
    if (prGoods->GetHugeFileForTpIntegracao() && prGoods->GetSessaoImp() > 0) {
      TTextoSQL q(prSessao);
      q << prGoods->GetSessaoImp() << " AND BDCODEMP = " << prEmp << " AND BDCHAVENFE = ";
      q.Literal(wDigitos);
      for (const auto& l : prGoods->Conexao().ConsultaSQL(q.Texto())) wDocumentos.insert(l[0].AsInteger());
    }
    for (prLinks->First(); !prLinks->Eof(); prLinks->Next())
      if (prLinks->FN("BDCODEMP").AsInteger() == prEmp && wDocumentos.contains(prLinks->FN(prColuna).AsInteger()))
        wServicos.insert(prLinks->FN("BDCHAVESER").AsInteger());
  };
  wDoLado(LancamentoEntradaDAO, FVinculosServicoEnt, "BDCHAVEENT",
          "SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = ");
  wDoLado(LancamentoSaidaDAO, FVinculosServicoSai, "BDCHAVESAI",
          "SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
  for (int k : wServicos) {
    if (!S->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmp), Variant(k)})) continue;
    S->Edit();
    S->FN("BDCODSITNF").SetAsInteger(2);
    if (!prData.IsNull()) S->FN("BDDATACANC").SetAsVariant(prData);
    if (prZera) S->FN("BDVALORNOTA").SetAsCurrency(Currency());
    S->Post();
    // Its item lines are zeroed in every case (the value of the header only with prZera).
    if (LancamentoItemServicoDAO) LancamentoItemServicoDAO->ZeraValores(prEmp, k);
  }
}

}  // namespace escrita
