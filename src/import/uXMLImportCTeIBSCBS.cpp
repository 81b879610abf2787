// The IBS/CBS row of a transport document and the IBS/CBS values of its item line.

#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/uImportacaoItemLancamentoEntSai.h"
#include "import/uXMLImportCTe.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportCTeIBSCBS_ {

// A missing node counts as zero, so callers can pass the result of a node search without testing
// it.
Currency MoedaIBS(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Num(prNome) : Currency();
}

// The deferral, return, reduction and applied rate of a group's children, summed; the applied rate
// is the current one when neither the children reduce nor apply one.
void Grupo(const TXMLX_Node* prGrupo, const char* prAliq, const char* prValor, TXMLImportCTe::TGrupoIBSCBS& prG) {
  // Without the group prG keeps the values it came with, zeros for the fresh result LeIBSCBS
  // passes.
  if (!prGrupo) return;
  prG.Aliquota = MoedaIBS(prGrupo, prAliq);
  prG.Valor = MoedaIBS(prGrupo, prValor);
  for (const auto& c : prGrupo->Children()) {
    prG.AliqDif = prG.AliqDif + MoedaIBS(c.get(), "pDif");
    prG.Diferido = prG.Diferido + MoedaIBS(c.get(), "vDif");
    prG.Devolvido = prG.Devolvido + MoedaIBS(c.get(), "vDevTrib");
    prG.Reducao = prG.Reducao + MoedaIBS(c.get(), "pRedAliq");
    prG.Aplicada = prG.Aplicada + MoedaIBS(c.get(), "pAliqEfet");
  }
  // Runs after the loop, since it needs the finished sums. A rate of 0.10 with no reduction and no
  // pAliqEfet gives an applied rate of 0.10; with a reduction of 60 the applied rate stays as the
  // children gave it.
  if (prG.Aplicada.Raw() == 0 && prG.Reducao.Raw() == 0 && prG.Aliquota.Raw() > 0) prG.Aplicada = prG.Aliquota;
}

}  // namespace uXMLImportCTeIBSCBS_

using namespace uXMLImportCTeIBSCBS_;

// Returns a value with Presente false when the document has no IBSCBS node; both writers below
// test that flag before they use the amounts.
TXMLImportCTe::TValoresIBSCBS TXMLImportCTe::LeIBSCBS(const TXMLX_Node* prImp) {
  TValoresIBSCBS r;
  const TXMLX_Node* g = PesquisaNodeDoc(prImp, "IBSCBS");
  if (!g) return r;
  r.Presente = true;
  const std::string wClass = SoNumeros(Trim(g->GetNodeValueByName_Str("CCLASSTRIB")));
  if (!wClass.empty()) {
    // The class table is read once per importer, at the first document that names a class. The
    // flag goes up before the query, so an empty table is not queried again for each document.
    if (!FClassTribLida) {
      FClassTribLida = true;
      for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(
               "SELECT BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS FROM OKA_BASE_TCLASSTRIB"))
        FClassTrib[StrToIntDef(SoNumeros(l[0].AsStringDef()), -1)] = {StrToIntDef(Trim(l[1].AsStringDef()), 0),
                                                                       StrToIntDef(Trim(l[2].AsStringDef()), 0)};
    }
    // Both sides are reduced to digits and compared as integers, so leading zeros don't matter:
    // "000001" finds a class stored as "1". An unknown class leaves CClassTrib and CST unset, and
    // SetDadosMovIBSCBS then writes neither.
    if (auto it = FClassTrib.find(StrToIntDef(wClass, -1)); it != FClassTrib.end()) {
      r.CClassTrib = it->second.first;
      r.CST = it->second.second;
    }
  }
  const TXMLX_Node* b = PesquisaNodeDoc(g, "gIBSCBS");
  r.Base = MoedaIBS(b, "VBC");
  Grupo(PesquisaNodeDoc(b, "gIBSUF"), "pIBSUF", "vIBSUF", r.UF);
  Grupo(PesquisaNodeDoc(b, "gIBSMun"), "pIBSMUN", "vIBSMUN", r.Mun);
  Grupo(PesquisaNodeDoc(b, "gCBS"), "pCBS", "vCBS", r.CBS);
  // The credit groups are searched from the IBSCBS node itself, not from gIBSCBS as the rates
  // above are.
  for (const auto& [wTag, wCred] : {std::pair{"gIBSCredPres", &r.IBSCred}, std::pair{"gCBSCredPres", &r.CBSCred}})
    if (const TXMLX_Node* c = PesquisaNodeDoc(g, wTag)) {
      wCred->Codigo = Trim(c->GetNodeValueByName_Str("cCredPres"));
      wCred->Aliquota = MoedaIBS(c, "pCredPres");
      wCred->Valor = MoedaIBS(c, "vCredPres");
      wCred->Suspenso = MoedaIBS(c, "vCredPresCondSus");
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
    // Each prefix is joined to the same seven suffixes, so "IBS_UF" fills IBS_UF_ALIQ_VIGENTE,
    // IBS_UF_VALOR and so on. A new group needs columns with these endings.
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
  // Keeps the writer together with the entry key it has just written, in the order of writing.
  FEscritosIBSCBS.push_back({prW, prChave});
}

void TXMLImportCTe::SetDadosItem_IBS_CBS(TImportacaoItemLancamentoEntSai* prItem, const TValoresIBSCBS& v) {
  if (!prItem || !v.Presente) return;
  prItem->SetIBSBase(v.Base);
  prItem->SetCBSBase(v.Base);
  // The applied rate wins and the current one is the fallback; when both are zero the item's rate
  // is not touched. The municipal rate follows the same rule.
  if (v.UF.Aplicada.Raw() > 0) prItem->SetIBSAliq_UF(v.UF.Aplicada);
  else if (v.UF.Aliquota.Raw() > 0) prItem->SetIBSAliq_UF(v.UF.Aliquota);
  if (v.Mun.Aplicada.Raw() > 0) prItem->SetIBSAliq_Mun(v.Mun.Aplicada);
  else if (v.Mun.Aliquota.Raw() > 0) prItem->SetIBSAliq_Mun(v.Mun.Aliquota);
  // The item holds a single IBS value, so the state and municipal parts are added: 1.00 and 0.50
  // give 1.50.
  prItem->SetIBSValor(v.UF.Valor + v.Mun.Valor);
  prItem->SetCBSValor(v.CBS.Valor);
  prItem->SetCBSAliq(v.CBS.Aplicada);
}

}  // namespace escrita
