// The IBS/CBS row of a transport document and the IBS/CBS values of its item line; a passenger
// ticket (BP-e): an exit of the company that issued it, with its participant (the buyer, or the
// screen's), its item line, its IBS/CBS row and its D100.

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportCTeIBSCBS_ {

// The deferral, return, reduction and applied rate of a group's children, summed; the applied rate
// is the current one when neither the children reduce nor apply one.
void Grupo(const TXMLX_Node* prGrupo, const char* prAliq, const char* prValor, TXMLImportCTe::TGrupoIBSCBS& prG) {
  if (!prGrupo) return;
  prG.Aliquota = TXMLImportCTe::MoedaCTe(prGrupo, prAliq);
  prG.Valor = TXMLImportCTe::MoedaCTe(prGrupo, prValor);
  for (const TXMLX_Node* c : prGrupo->Children()) {
    prG.AliqDif = prG.AliqDif + TXMLImportCTe::MoedaCTe(c, "pDif");
    prG.Diferido = prG.Diferido + TXMLImportCTe::MoedaCTe(c, "vDif");
    prG.Devolvido = prG.Devolvido + TXMLImportCTe::MoedaCTe(c, "vDevTrib");
    prG.Reducao = prG.Reducao + TXMLImportCTe::MoedaCTe(c, "pRedAliq");
    prG.Aplicada = prG.Aplicada + TXMLImportCTe::MoedaCTe(c, "pAliqEfet");
  }
  if (prG.Aplicada.Raw() == 0 && prG.Reducao.Raw() == 0 && prG.Aliquota.Raw() > 0) prG.Aplicada = prG.Aliquota;
}

}  // namespace uXMLImportCTeIBSCBS_

using namespace uXMLImportCTeIBSCBS_;

TXMLImportCTe::TValoresIBSCBS TXMLImportCTe::LeIBSCBS(const TXMLX_Node* prImp) {
  TValoresIBSCBS r;
  const TXMLX_Node* g = PesquisaNodeDoc(prImp, "IBSCBS");
  if (!g) return r;
  r.Presente = true;
  const std::string wClass = SoNumeros(Trim(g->GetNodeValueByName_Str("CCLASSTRIB")));
  if (!wClass.empty()) {
    if (!FClassTribLida) {
      FClassTribLida = true;
      for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(
               "SELECT BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS FROM OKA_BASE_TCLASSTRIB"))
        FClassTrib[StrToIntDef(SoNumeros(l[0].AsStringDef()), -1)] = {StrToIntDef(Trim(l[1].AsStringDef()), 0),
                                                                       StrToIntDef(Trim(l[2].AsStringDef()), 0)};
    }
    if (auto it = FClassTrib.find(StrToIntDef(wClass, -1)); it != FClassTrib.end()) {
      r.CClassTrib = it->second.first;
      r.CST = it->second.second;
    }
  }
  const TXMLX_Node* b = PesquisaNodeDoc(g, "gIBSCBS");
  r.Base = TXMLImportCTe::MoedaCTe(b, "VBC");
  Grupo(PesquisaNodeDoc(b, "gIBSUF"), "pIBSUF", "vIBSUF", r.UF);
  Grupo(PesquisaNodeDoc(b, "gIBSMun"), "pIBSMUN", "vIBSMUN", r.Mun);
  Grupo(PesquisaNodeDoc(b, "gCBS"), "pCBS", "vCBS", r.CBS);
  for (const auto& [wTag, wCred] : {std::pair{"gIBSCredPres", &r.IBSCred}, std::pair{"gCBSCredPres", &r.CBSCred}})
    if (const TXMLX_Node* c = PesquisaNodeDoc(g, wTag)) {
      wCred->Codigo = Trim(c->GetNodeValueByName_Str("cCredPres"));
      wCred->Aliquota = TXMLImportCTe::MoedaCTe(c, "pCredPres");
      wCred->Valor = TXMLImportCTe::MoedaCTe(c, "vCredPres");
      wCred->Suspenso = TXMLImportCTe::MoedaCTe(c, "vCredPresCondSus");
    }
  return r;
}

void TXMLImportCTe::SetDadosMovIBSCBS(TImportacaoMovIBSCBS* prW, int prChave, const TValoresIBSCBS& v) {
  if (!prW || prChave <= 0) return;
  prW->InicianizaVariaveis();
  prW->SetCODEMPLay(FCodEmp);
  prW->SetCHAVELay(prChave);
  prW->SetORDEMLANLay(1);
  prW->SetORDEMLay(1);
  if (v.Presente) {
    if (v.CClassTrib > 0) prW->SetCCLASSTRIBLay(v.CClassTrib);
    if (v.CST > 0) prW->SetCSTLay(v.CST);
    prW->SetBASECALCULOLay(v.Base);
    const std::pair<const char*, const TGrupoIBSCBS*> wGrupos[] = {{"IBS_UF", &v.UF}, {"IBS_MUN", &v.Mun}, {"CBS", &v.CBS}};
    for (const auto& [n, g] : wGrupos) {
      const std::string p = n;
      prW->SetMoedaLay(p + "_ALIQ_VIGENTE", g->Aliquota);
      prW->SetMoedaLay(p + "_VALOR", g->Valor);
      prW->SetMoedaLay(p + "_ALIQ_DIF", g->AliqDif);
      prW->SetMoedaLay(p + "_DIFERIMENTO", g->Diferido);
      prW->SetMoedaLay(p + "_DEVOLVIDO", g->Devolvido);
      prW->SetMoedaLay(p + "_REDUCAO", g->Reducao);
      prW->SetMoedaLay(p + "_ALIQ_APLICADA", g->Aplicada);
    }
    for (const auto& [n, c] : {std::pair{"IBS", &v.IBSCred}, std::pair{"CBS", &v.CBSCred}}) {
      const std::string p = n;
      if (!c->Codigo.empty()) prW->SetTextoLay(p + "_COD_CRED_PRES", c->Codigo);
      prW->SetMoedaLay(p + "_CRED_PRES_ALIQ", c->Aliquota);
      prW->SetMoedaLay(p + "_CRED_PRES_VALOR", c->Valor);
      prW->SetMoedaLay(p + "_CRED_PRES_SUSP", c->Suspenso);
    }
  }
  prW->SetRegistro();
  FEscritosIBSCBS.push_back({prW, prChave});
}

void TXMLImportCTe::SetDadosItem_IBS_CBS(TImportacaoItemLancamentoEntSai* prItem, const TValoresIBSCBS& v) {
  if (!prItem || !v.Presente) return;
  prItem->SetIBSBase(v.Base);
  prItem->SetCBSBase(v.Base);
  if (v.UF.Aplicada.Raw() > 0) prItem->SetIBSAliq_UF(v.UF.Aplicada);
  else if (v.UF.Aliquota.Raw() > 0) prItem->SetIBSAliq_UF(v.UF.Aliquota);
  if (v.Mun.Aplicada.Raw() > 0) prItem->SetIBSAliq_Mun(v.Mun.Aplicada);
  else if (v.Mun.Aliquota.Raw() > 0) prItem->SetIBSAliq_Mun(v.Mun.Aliquota);
  prItem->SetIBSValor(v.UF.Valor + v.Mun.Valor);
  prItem->SetCBSValor(v.CBS.Valor);
  prItem->SetCBSAliq(v.CBS.Aplicada);
}


// ---- passenger tickets ----------------------------------------------------------------------------

namespace uXMLImportCTeIBSCBS_ {

}  // namespace uXMLImportCTeIBSCBS_


std::string TXMLImportCTe::GetNumeroBPe() {
  if (FNumeroBPe.empty() && FNodeBPe_infBPe)
    if (const TXMLX_Node* a = FNodeBPe_infBPe->AttributeByName("Id")) FNumeroBPe = SoNumeros(a->FValue);
  return FNumeroBPe;
}

void TXMLImportCTe::ExtraiDadosBPe() {
  for (auto& p : FPapeis) p = TParticipanteCTe();
  FNumeroBPe.clear();
  FChaveNotaSai = 0;
  FIBSCBS = TValoresIBSCBS();
  const TXMLX_Node* B = FNodeBPe_infBPe;
  const TXMLX_Node* ide = PesquisaNodeDoc(B, "ide");
  const TXMLX_Node* emit = PesquisaNodeDoc(B, "emit");
  const std::string wChave = GetNumeroBPe();
  if (FCNPJEmpresa.empty() || SoNumeros(TextoCTe(emit, "CNPJ")) != FCNPJEmpresa) {
    Atencao("O BP-e '" + wChave + "' foi ignorado, pois não é referente a empresa " + std::to_string(FCodEmp));
    return;
  }
  if (!TChaveNFE::ValidarChaveNFE(wChave)) {
    Atencao("BP-e não importado: a chave de acesso \"" + wChave + "\" do arquivo " + NomeSemPasta() + " não é válida.");
    return;
  }
  if (ExisteNotaBase(wChave, true, Variant())) {
    Atencao("O BP-e '" + wChave + "' já está lançado na empresa " + std::to_string(FCodEmp) + ".");
    return;
  }
  FCIFFOB = FModFreteSai;
  FToma = -1;
  // The buyer, or the participant of the screen.
  TParticipanteCTe& p = Papel(tcDest);
  const TXMLX_Node* comp = PesquisaNodeDoc(B, "comp");
  if (comp || FCodTer <= 0) {
    LeParticipante(tcDest, comp, "enderComp", false);
  } else {
    TTextoSQL w("SELECT T.BDNOMETER, UF.BDSIGLAUF, T.BDCGCTER FROM TTERCEIRO T LEFT OUTER JOIN TCIDADE C ON "
                "C.BDCODCID = T.BDCODCID LEFT OUTER JOIN TUF UF ON UF.BDCODUF = COALESCE(T.BDCODUF, C.BDCODUF) "
                "WHERE T.BDCODTER = ");
    w << FCodTer;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
    p = TParticipanteCTe();
    p.Codigo = FCodTer;
    p.AltCodigo = 0;
    if (!l.empty()) {
      p.Nome = l[0][0].AsStringDef();
      p.UF = l[0][1].AsStringDef();
      p.CNPJ = l[0][2].AsStringDef();
    }
  }
  if (!ide || !ImportacaoLancamentoSaida) return;
  FDataEmi = DataCTe(ide, "dhEmi");
  if (FTipoImportacaoAutomatica != tiaPulvo && GetDataIniPeriodo().Value > 0 && GetDataFimPeriodo().Value > 0 &&
      (FDataEmi.Value < GetDataIniPeriodo().Value || FDataEmi.Value > GetDataFimPeriodo().Value))
    return;
  CheckWriteLancamentoSaida(false);
  TImportacaoLancamentoSaida* S = ImportacaoLancamentoSaida;
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  S->SetCodTerLay(p.Codigo);
  S->SetNomeTerLay(p.Nome);
  if (!p.CNPJ.empty()) S->SetCNPJTerLay(p.CNPJ);
  S->SetUFTerLay(p.UF);
  S->SetAltCodTerLay(p.AltCodigo);
  S->SetEmitenteLay(0);
  S->SetCIFFOBLay(FCIFFOB);
  const std::string wModelo = TextoCTe(ide, "mod");
  S->SetModeloLay(wModelo);
  S->SetSerieLay(TextoCTe(ide, "serie"));
  S->SetNumDocIniLay(Variant(TextoCTe(ide, "nBP")));
  S->SetNumDocFimLay(Variant(TextoCTe(ide, "nBP")));
  S->SetDataEmissaoLay(FDataEmi);
  S->SetCondPgtoLay(TextoCTe(ide, "forPag").empty() ? 0 : StrToIntDef(TextoCTe(ide, "forPag"), 0));
  S->SetEspecieLay(GetEspecieTabela(wModelo));
  // A ticket that substitutes another cancels it: the exit is the substituted one, cancelled.
  const TXMLX_Node* wSub = PesquisaNodeDoc(B, "infBPeSub");
  const bool wCancelado = wSub && TextoCTe(wSub, "tpSub") == "3";
  if (wCancelado) {
    S->SetCodSitNFLay(2);
    if (FZeraCancelada) S->SetValorNotaLay(Currency());
    const std::string k = SoNumeros(TextoCTe(wSub, "chBPe"));
    if (TChaveNFE::ValidarChaveNFE(k)) S->SetChaveNFeLay(TChaveNFE::GetMask(k));
  } else {
    S->SetCodSitNFLay(0);
    S->SetChaveNFeLay(TChaveNFE::GetMask(wChave));
  }
  S->SetDataSaidaLay(FDataEmi);
  S->SetRefLanLay(YearOf(FDataEmi) * 100 + MonthOf(FDataEmi));
  FDataDFe = FDataEmi;
  S->SetCodTipoLay(108);
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  S->SetCodCidadeLay(StrToIntDef(TextoCTe(ide, "cMunIni"), 0));
  S->SetRegistro(false, false);
  FChaveNotaSai = S->GetChaveLancamento();
  if (FChaveNotaSai <= 0) return;
  FEscritos.push_back({FLancamentoSaidaDAO, FChaveNotaSai});
  if (p.Codigo > 0 && FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNotaSai)})) {
    FLancamentoSaidaDAO->Edit();
    FLancamentoSaidaDAO->FN("BDCODTER").SetAsInteger(p.Codigo);
    if (TField* f = FLancamentoSaidaDAO->FindField("BDALTCODTER")) f->SetAsInteger(p.AltCodigo);
    FLancamentoSaidaDAO->Post();
  }
  const TXMLX_Node* wImp = PesquisaNodeDoc(B, "imp");
  FIBSCBS = LeIBSCBS(wImp);
  SetDadosMovIBSCBS(ImportacaoMovIBSCBSSai, FChaveNotaSai, FIBSCBS);
  // Item: the screen's nature, the ticket's value, its ICMS and its toll.
  const TXMLX_Node* wValor = PesquisaNodeDoc(B, "infValorBPe");
  if (wValor && ImportacaoItemSaida) {
    TImportacaoItemLancamentoSaida* I = ImportacaoItemSaida;
    I->InicializaVariaveis();
    I->SetCodEmpLay(FCodEmp);
    I->SetChaveLay(FChaveNotaSai);
    I->SetCodNatLay(FCodNat);
    I->SetVlrContabLay(wCancelado && FZeraCancelada ? Currency() : MoedaCTe(wValor, "vBP"));
    if (const TXMLX_Node* wICMS = PesquisaNodeDoc(wImp, "ICMS"))
      for (const TXMLX_Node* c : wICMS->Children()) {
        const std::string t = c->TagNameUpper();
        if (t.rfind("CST", 0) != 0 && t.rfind("ICMS", 0) != 0) continue;
        std::string wCST = TextoCTe(c, "CST");
        if (wCST.size() < 3) wCST = std::string(3 - wCST.size(), '0') + wCST;
        I->SetCSTICMSLay(wCST);
        I->SetBaseICMSLay(MoedaCTe(c, "vBC"));
        I->SetVlrICMSLay(MoedaCTe(c, "vICMS"));
        I->SetAliqICMSLay(MoedaCTe(c, "pICMS"));
      }
    if (const TXMLX_Node* c = PesquisaNodeDoc(wValor, "Comp"))
      I->SetVlrPedagio(TextoCTe(c, "tpComp") == "2" ? MoedaCTe(c, "vComp") : Currency());
    SetDadosItem_IBS_CBS(I, FIBSCBS);
    I->SetRegistro(true, true, false, false);
  }
  // D100: the ticket's kind and its cities (no names).
  if (ImportacaoD100Sai) {
    TImportacaoD100Sai* D = ImportacaoD100Sai;
    D->InicializaVariaveis();
    D->SetCodEmpLay(FCodEmp);
    D->SetChaveLay(FChaveNotaSai);
    if (!TextoCTe(ide, "tpBPe").empty()) D->SetTipoCTeLay(StrToIntDef(TextoCTe(ide, "tpBPe"), 0));
    D->SetCIDORIGEMIBGELay(StrToIntDef(TextoCTe(ide, "cMunIni"), 0));
    D->SetCIDORIGEMSIGLAUFLay(TextoCTe(ide, "UFIni"));
    D->SetCIDDESTIBGELay(StrToIntDef(TextoCTe(ide, "cMunFim"), 0));
    D->SetCIDDESTSIGLAUFLay(TextoCTe(ide, "UFFim"));
    D->SetDataEmi(FDataEmi);
    if (const TXMLX_Node* u = PesquisaNodeDoc(PesquisaNodeDoc(wImp, "ICMS"), "ICMSUFFim")) {
      D->SetVLR_FCP_UF_DESTLay(MoedaCTe(u, "vFCPUFFim").ToDouble());
      D->SetVLRICMS_UF_DESTLay(MoedaCTe(u, "vICMSUFFim").ToDouble());
      D->SetVLRICMS_UF_REMLay(MoedaCTe(u, "vICMSUFIni").ToDouble());
    }
    D->SetIndFreteLay(0);
    D->SetRegistro();
  }
}

}  // namespace escrita
