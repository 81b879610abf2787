#include "export/federal/uSQLRelReinf.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/uTERCEIROMGR.h"
#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/enlace/ZipBlob.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uSQLRelReinf_ {

// The path of the version 1.05.01 totalizer's namespace; its host is the schema host below.
std::string gHostEsquemasReinf = "http://www.reinf.esocial.gov.br";
constexpr const char cCaminhoTotalizador10501[] = "/schemas/evtTotalContrib/v1_05_01";

// Key kinds of the datasets (their fields depend on the model).
enum TChave { kFixa, k1000, k2010, k2020, k2050 };

constexpr const char cEmpresasSelecionadas[] = " IN (Select BDCODEMP FROM TMP_EMPRESAS_SELECT) ";

constexpr const char cAnaliticaTer[] = "BDCODEMP;BDREF;BDCODEMPFIL;BDCODTER;BDINTEGRADO";

// An amount of the Reinf XML (decimal comma): 0 when not a number.
Currency Valor(const TXMLX_Node* prNo, std::string_view prNome) {
  if (!prNo) return Currency();
  const TXMLX_Node* w = prNo->GetChildByName(prNome);
  Currency c;
  if (!w || !Currency::TryParse(Trim(w->FValue), c)) return Currency();
  return c;
}

std::string Texto(const TXMLX_Node* prNo, std::string_view prNome) {
  if (!prNo) return {};
  const TXMLX_Node* w = prNo->GetChildByName(prNome);
  return w ? Trim(w->FValue) : std::string();
}

// A period "2023-05" (or "2023-05-14") as 202305; 0 when it is not a number.
int Periodo(const std::string& prTexto, bool prSeis) {
  std::string w = StringReplace(prTexto, "-", "", {rfReplaceAll});
  if (prSeis) w = w.substr(0, 6);
  int r = 0;
  if (!TryStrToInt(w, r)) return 0;
  return r;
}

// Revenue-code descriptions of the rural production returns by their first four digits.
std::string DescricaoValor(const std::string& prCodigo) {
  const int w = StrToInt(prCodigo.substr(0, 4));  // not a number: conversion error
  if (w == 1213) return "Senar";
  if (w == 1646) return "Gilrat";
  if (w == 1657) return "Funrural";
  return {};
}

std::vector<std::string> Separa(const std::string& prTexto) {
  std::vector<std::string> w(1);
  for (char c : prTexto) {
    if (c == ';')
      w.emplace_back();
    else
      w.back() += c;
  }
  return w;
}

// The element itself when it has that name, else the first one below it.
const TXMLX_Node* Acha(const TXMLX_Node* prNo, std::string_view prNome) {
  if (!prNo) return nullptr;
  if (SameText(prNo->FTagName, prNome)) return prNo;
  return prNo->GetFirstNodeName(prNome);
}

std::vector<TXMLX_Node*> Filhos(const TXMLX_Node* prNo, std::string_view prNome) {
  std::vector<TXMLX_Node*> w;
  if (!prNo) return w;
  for (TXMLX_Node* c : prNo->Children())
    if (SameText(c->FTagName, prNome)) w.push_back(c);
  return w;
}

}  // namespace uSQLRelReinf_

using namespace uSQLRelReinf_;


TSQLRelReinf::TSQLRelReinf(TComponent* AOwner) : TComponent(AOwner) {
  FConsulta = TSQLMGR::CreateMgr(this);
  FEmpresaDAO = TEmpresasMGR::CreateMgr(this, false);
  FDaoEmpresas = TEmpresasMGR::CreateMgr(this, false);
}

TSQLRelReinf::~TSQLRelReinf() { DestroyDataSet(); }

std::vector<TClientDataSet**> TSQLRelReinf::CamposDataSets() {
  return {&FDataSetR1000,          &FDataSetR2010,           &FDataSetR2020,           &FDataSetR2030,
          &FDataSetR2040,          &FDataSetR2050,           &FDataSetR2055,           &FDataSetR2060,
          &FDataSetR2060_Ajustes,  &FDataSetR3010,           &FDataSetR4010,           &FDataSetR4020,
          &FDataSetR4080,          &FDataSetTotR4000,        &FDataSetTotR4000Tot,     &FDataSetR4040,
          &FDataSetR9011SemMov,    &FDataSetR2010PorRecibo,  &FDataSetR2020PorRecibo,  &FDataSetR2050PorRecibo,
          &FDataSetR2055PorRecibo, &FDataSetR4010PorRecibo,  &FDataSetR4020PorRecibo,  &FDataSetR2010LancNaoVinc,
          &FDataSetR2020LancNaoVinc, &FDataSetR2050LancNaoVinc, &FDataSetR2055LancNaoVinc, &FDataSetR4010LancNaoVinc,
          &FDataSetR4020LancNaoVinc};
}

std::vector<TClientDataSet*> TSQLRelReinf::DataSets() const {
  std::vector<TClientDataSet*> w;
  for (TClientDataSet** d : const_cast<TSQLRelReinf*>(this)->CamposDataSets()) w.push_back(*d);
  return w;
}

std::string TSQLRelReinf::GetIndiceR1000() const { return "BDCODEMP;BDREF"; }
std::string TSQLRelReinf::GetIndiceR2010() const {
  return FModeloRelatorio == tmrOficial ? "BDCODEMP;BDREF;BDCODTER" : cAnaliticaTer;
}
std::string TSQLRelReinf::GetIndiceR2020() const {
  return FModeloRelatorio == tmrOficial ? "BDCODEMP;BDREF" : cAnaliticaTer;
}
std::string TSQLRelReinf::GetIndiceR2050() const {
  return FModeloRelatorio == tmrOficial ? "BDCODEMP;BDREF" : "BDCODEMP;BDREF;BDCODEMPFIL;BDINTEGRADO";
}

void TSQLRelReinf::CreateDataSet(TComponent* prDono) {
  const bool wAnalitico = FModeloRelatorio == tmrAnalitico;
  // Fields as "NAME:i" (integer), "NAME:s<n>" (text of n), "NAME:c" (currency), "NAME:d" (date).
  auto Cria = [&](TClientDataSet*& prCampo, const char* prNome, const std::string& prCampos, const std::string& prIndice,
                  const std::string& prChave, const std::string& prOrdem, bool prComMestre = true) {
    auto* d = new TClientDataSet(prDono);
    d->SetName(prNome);
    d->Close();
    for (const std::string& f : Separa(prCampos)) {
      const size_t p = f.find(':');
      const std::string wNome = f.substr(0, p);
      const char t = f[p + 1];
      if (t == 'i')
        d->AddFieldDef(wNome, ftInteger);
      else if (t == 'c')
        d->AddFieldDef(wNome, ftCurrency);
      else if (t == 'd')
        d->AddFieldDef(wNome, ftDate);
      else
        d->AddFieldDef(wNome, ftString, StrToInt(f.substr(p + 2)));
    }
    d->CreateDataSet();
    d->SetLogChanges(false);
    if (!prIndice.empty()) d->AddIndex(prIndice, prChave, true);
    if (!prOrdem.empty()) d->SetIndexFieldNames(prOrdem);
    if (prComMestre) {
      if (prCampo != FDataSetR1000 && FDataSetR1000) d->SetMasterSource(FDataSetR1000);
      d->SetMasterFields("BDCODEMP;BDREF");
    }
    d->FreeNotification(this);
    prCampo = d;
  };
  const std::string k1000 = GetIndiceR1000();
  const std::string k2010 = GetIndiceR2010();
  const std::string k2020 = GetIndiceR2020();
  const std::string k2050 = GetIndiceR2050();
  const std::string wEmpRef = "BDCODEMP;BDREF";
  const std::string wPorRecibo =
      "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDCGCTER:s18;BDMOVIMENTO:s7;BDRECIBO:s100;BDRETINSS:c;"
      "BDVALORNOTA:c;BDBASE:c;BDINTEGRADO:s3;BDVLRSUSPENSO:c;BDVLRRETDESTSUB:c;BDVLRNRETPRINC:c;BDVLRREC15:c;"
      "BDVLRREC20:c;BDVLRREC25:c;BDRETADIC:c;BDVLRNRETADIC:c;BDINCIDCPRB:i;BDDATAGERACAO:d";
  const std::string wNaoVinc =
      "BDCODEMP:i;BDCODEMPFIL:i;BDREF:i;BDCHAVE:i;BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;BDTIPOSERVICO:s100;"
      "BDBASE:c;BDRETINSS:c;BDVLRRETDESTSUB:c;BDVLRNRETPRINC:c;BDVLRREC15:c;BDVLRREC20:c;BDVLRREC25:c;BDRETADIC:c;"
      "BDVLRNRETADIC:c;BDMOVIMENTO:s7";
  const std::string wR40xx =
      "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDCHAVE:i;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
      "BDMOVIMENTO:s40;BDRECIBO:s100;";

  Cria(FDataSetR1000, "cdsR1000",
       "BDCODEMP:i;BDREF:i;BDREFERENCIA:s7;BDRECIBO:s100;BDDESCCLATRI:s160;BDCPRB:s3;BDISENCAO_MULTA:s3;"
       "BDINDSITESPECIAL:s20;BDNOMSOC:s70;BDCGCCEISOC:s18;BDTELRESSOC:s15;BDTELCELSOC:s15;BDVINCEFR:s3;"
       "BDCGCEFR:s18;BDINDESCRITURACAO:s3;BDEMAILSOC:s60;BDRECIBO5011:s100",
       "iR1000", k1000, wEmpRef);
  Cria(FDataSetR2010, "cdsR2010",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDCHAVE:i;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
       "BDMOVIMENTO:s7;BDRECIBO:s100;BDRETINSS:c;BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;BDCODTIPOSEREXP:s9;"
       "BDDESCRICAO:s100;BDBASE:c;BDINTEGRADO:s3;BDVLRSUSPENSO:c;BDCODIGORECEITA:s20;BDPROTOCOLO:s50;"
       "BDVLRRETDESTSUB:c;BDVLRNRETPRINC:c;BDVLRREC15:c;BDVLRREC20:c;BDVLRREC25:c;BDRETADIC:c;BDVLRNRETADIC:c",
       "iR2010", k2010, wEmpRef);
  Cria(FDataSetR2020, "cdsR2020",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDCHAVE:i;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
       "BDMOVIMENTO:s7;BDRECIBO:s100;BDRETINSS:c;BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;BDCODTIPOSEREXP:s9;"
       "BDDESCRICAO:s100;BDBASE:c;BDINTEGRADO:s3;BDTIPODOC:s8;BDRETNEFET:c;BDRETADIC:c;BDRETADICNEFET:c;"
       "BDPROTOCOLO:s50;BDVLRRETDESTSUB:c;BDVLRREC15:c;BDVLRREC20:c;BDVLRREC25:c",
       "iR2020", k2020, wEmpRef);
  const std::string wR2030_40 =
      "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDRECIBO:s100;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
      "BDCHAVE:i;BDTIPOREPASSE:s40;BDDESCRICAO:s20;BDVLRBRUTO:c;BDVLRRET:c;BDVLRNRET:c;BDINTEGRADO:s3";
  Cria(FDataSetR2030, "cdsR2030", wR2030_40, wAnalitico ? "iR2030" : "", cAnaliticaTer, wAnalitico ? cAnaliticaTer : "",
       wAnalitico);
  Cria(FDataSetR2040, "cdsR2040", wR2030_40 + ";BDCODIGORECEITA:s20;BDPROTOCOLO:s50", "iR2040", k2020, k2020);
  Cria(FDataSetR2050, "cdsR2050",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDRECIBO:s100;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
       "BDCHAVE:i;BDNUMDOCINI:s15;BDINTEGRADO:s3;BDDESCRICAOINDCOM:s204;BDVALORNOTA:c;BDVLRFUNRURAL:c;BDVLRGILRAT:c;"
       "BDVLRSENAR:c;BDVLRRETNAOEFET:c;BDCODIGORECEITA:s20;BDDESCVALOR:s8;BDPROTOCOLO:s50;BDDATAEMISSAO:d",
       "iR2050", k2050, k2050);
  Cria(FDataSetR2055, "cdsR2055",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDNOMEMP:s100;BDRECIBO:s100;BDCODTER:i;BDNOMETER:s120;BDCGCTER:s18;"
       "BDCHAVE:i;BDNUMDOCINI:s15;BDINTEGRADO:s3;BDVALORNOTA:c;BDVLRFUNRURAL:c;BDVLRGILRAT:c;BDVLRSENAR:c;"
       "BDDESCVALOR:s8;BDDESCAQUIRUR:s120;BDDATAENTRADAENT:d;BDCODIGORECEITA:s20;BDDESCRICAO:s120;BDVLRCRAquis:c;"
       "BDVLRCRAquisSusp:c;BDPROTOCOLO:s50",
       "iR2055", k2050, k2050);
  Cria(FDataSetR2060, "cdsR2060",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDRECIBO:s100;BDNOMEMP:s100;BDCODIGOATVPREV:s8;BDVLR_RECBRUTA:c;"
       "BDVLR_EXCLUSAO:c;BDVLR_ADICAO:c;BDVLR_BASE:c;BDALIQ_CPRB:c;BDVLR_CPRB:c;BDVLR_NAOEFETUADO:c;BDINTEGRADO:s3;"
       "BDCODIGORECEITA:s20;BDPROTOCOLO:s50;BDDATAGERACAO:d",
       "iR2060", k2050, k2050);
  Cria(FDataSetR2060_Ajustes, "cdsR2060_Ajustes",
       "BDCODEMP:i;BDREF:i;BDCHAVE:i;BDCODIGOATVPREV:s8;BDTIPOAJU:s24;BDDESCAJUR2060:s260;BDVALOR:c;"
       "BDDOCUMENTO:s100;BDDESCRICAO:s100;BDINTEGRADO:s3",
       wAnalitico ? "iR2060_Aju" : "", "BDCODEMP;BDREF;BDINTEGRADO;BDCHAVE", wAnalitico ? "BDCODEMP;BDREF;BDCHAVE" : "",
       false);
  if (wAnalitico) {
    FDataSetR2060_Ajustes->SetMasterSource(FDataSetR2060);
    FDataSetR2060_Ajustes->SetMasterFields("BDCODEMPFIL;BDREF");
  }
  Cria(FDataSetR3010, "cdsR3010",
       "bdCODEMP:i;bdCHAVE:i;bdREF:i;bdCODEMPFIL:i;bdDATAEVENTO:d;bdDATA:s10;bdNOMEMP:s100;bdRECIBO:s100;"
       "bdMANDANTE:i;bdNOMEMAN:s120;bdVISITANTE:i;bdNOMEVIS:s120;bdBOLETIM:s4;bdINTEGRADO:s3;bdCODCOMP:i;"
       "bdCODCOMPDESC:s100;bdVLRCONTRIB:c;bdVLRCONTRIBSUSP:c;bdVLRRECTOTAL:c;bdVLRTOTALITENS:c;bdVLROUTRECEITAS:c;"
       "bdVLRRECCLUBES:c;bdVLRRECRETIDA:c;BDPROTOCOLO:s50",
       "iR3010", k2050, k2050);
  Cria(FDataSetR4010, "cdsR4010",
       wR40xx + "BDNATRENDIRRF:i;BDDescRendIRRF:s30;BDVLRPIS:c;BDVLRCOFINS:c;BDVLRCSOCIAL:c;BDVLRIR:c;"
                "BDNUMDOCINI:s15;BDDATAEMISSAO:s15;BDVALORNOTA:c;BDCODTIPOSEREXP:s9;BDDESCRICAO:s100;BDBASE:c;"
                "BDINTEGRADO:s3;BDVLRSUSPENSO:c;BDCODIGORECEITA:s20;BDTIPLAN:i;BDNOMSOC:s100;BDAGRUPAMENTO:i;"
                "BDOBSERVACAO:s100",
       "iR4010", cAnaliticaTer, wEmpRef);
  Cria(FDataSetR4020, "cdsR4020",
       wR40xx + "BDNATRENDPIS:i;BDNATRENDCOFINS:i;BDNATRENDCSLL:i;BDNATRENDIRRF:i;BDDescRendPIS:s30;"
                "BDDescRendCSLL:s30;BDDescRendCOFINS:s30;BDDescRendIRRF:s30;BDVLRPIS:c;BDVLRCOFINS:c;BDVLRCSOCIAL:c;"
                "BDVLRIR:c;BDNUMDOCINI:s18;BDDATAEMISSAO:s15;BDVALORNOTA:c;BDCODTIPOSEREXP:s9;BDDESCRICAO:s100;"
                "BDBASE:c;BDINTEGRADO:s3;BDVLRSUSPENSO:c;BDCODIGORECEITA:s20;BDTIPLAN:i;BDNOMSOC:s100;"
                "BDAGRUPAMENTO:i;BDOBSERVACAO:s100",
       "iR4020", cAnaliticaTer, wEmpRef);
  Cria(FDataSetR4080, "cdsR4080",
       wR40xx + "BDNATRENDIRRF:i;BDDescRendIRRF:s30;BDVLRPIS:c;BDVLRCOFINS:c;BDVLRCSOCIAL:c;BDVLRIR:c;"
                "BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;BDCODTIPOSEREXP:s9;BDDESCRICAO:s100;BDBASE:c;"
                "BDINTEGRADO:s3;BDVLRSUSPENSO:c;BDCODIGORECEITA:s20;BDTIPLAN:i",
       "iR4080", cAnaliticaTer, wEmpRef);
  Cria(FDataSetTotR4000, "cdsTotR4000",
       "BDCODEMP:i;BDNOMEEMP:s150;BDRECIBO:s50;BDREF:i;BDINDEXISTEINFO:i;BDCODEMPFIL:i;BDPERIODO:s15;BDVLRCRINF:c;"
       "BDVLRCRDCTF:c;BDVLRCRSUSPDCTF:c;BDVLRCRSUSPCALC:c;BDVLRCRSUSPINF:c;BDCR:s15;BDCRTOT:s15;VLRCRTOTDCTF:s15;"
       "BDCRMEN:s10;BDCRQUI:s10;BDCRDEC:s10;BDCRSEM:s10;BDCRDIA:s10;BDNATREND:s15;BDPROTLOTE:s20;"
       "BDVLRCRMENSUSPINF:c;BDPROTOCOLO:s50",
       "iRTOT", "BDCODEMP;BDREF;BDRECIBO", "BDCODEMP;BDREF;BDRECIBO");
  Cria(FDataSetTotR4000Tot, "cdsTotR4000Tot",
       "BDCODEMP:i;BDNOMEEMP:s150;BDREF:i;BDRECIBO:s50;BDPERIODO:s15;BDCR:s15;BDVLRCRMDCTF:c;BDVLRCRSUSPDCTF:c;"
       "BDPROTOCOLO:s50",
       "iRTOT1", "BDCODEMP;BDREF;BDRECIBO", "BDCODEMP;BDREF;BDRECIBO");
  Cria(FDataSetR4040, "cdsR4040",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDDATAPAGTO:d;BDCHAVE:i;BDCODNATREND:i;BDDATAESCCONT:d;BDVLRPAGTO:c;"
       "BDBASEIRRF:c;BDALIQIRRF:c;BDVLRIRRF:c;BDDESCCOMP:s200;BDVLRIRRFINF:c;BDVLRDEPJUD:c;BDCODNATRENDDESC:i;"
       "BDVLRCSOCIAL:c;BDRECIBO:s50;BDNOMEMP:s150;BDMOVIMENTO:s9;BDINTEGRADO:s10;BDNROPROCESSO:s21",
       "iR4040", k2050, k2050);
  Cria(FDataSetR9011SemMov, "cdsR9011SemMov", "BDCODEMP:i;BDREF:i;BDRECIBO:s100;BDPROTOCOLO:s50", "iR9011SemMov",
       k1000, wEmpRef);
  Cria(FDataSetR2010PorRecibo, "cdsR2010PorRecibo", wPorRecibo, "iR2010PorRecibo", k1000, wEmpRef);
  Cria(FDataSetR2020PorRecibo, "cdsR2020PorRecibo", wPorRecibo, "iR2020PorRecibo", k1000, wEmpRef);
  Cria(FDataSetR2050PorRecibo, "cdsR2050PorRecibo",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDCGCTER:s18;BDRECIBO:s100;BDINTEGRADO:s3;BDDESCRICAOINDCOM:s204;"
       "BDVALORNOTA:c;BDVLRFUNRURAL:c;BDVLRGILRAT:c;BDVLRSENAR:c;BDDATAGERACAO:d",
       "iR2050", k2050, k2050);
  Cria(FDataSetR2055PorRecibo, "cdsR2055PorRecibo",
       "BDCODEMP:i;BDREF:i;BDCODEMPFIL:i;BDCGCTER:s18;BDRECIBO:s100;BDINTEGRADO:s3;BDDESCAQUIRUR:s120;"
       "BDVALORNOTA:c;BDVLRFUNRURAL:c;BDVLRGILRAT:c;BDVLRSENAR:c;BDDATAGERACAO:d",
       "iR2055", k2050, k2050);
  Cria(FDataSetR4010PorRecibo, "cdsR4010PorRecibo",
       "BDCODEMP:i;BDNOMEMP:s100;BDREF:i;BDCODEMPFIL:i;BDRECIBO:s100;BDDATAGERACAO:d;BDCGCTER:s70;"
       "BDDESCRENDIRRF:s10;BDDATAFATOGERADOR:s10;BDVALORRENDBRUTO:c;BDVALORRENDTRIB:c;BDVALORIR:c;"
       "BDIDEOPESAUDE:s18;BDVALORCONVENIO:c;BDINTEGRADO:s3;BDPROTOCOLO:s50",
       "iR4010PorRecibo", "BDCODEMP;BDREF;BDCODEMPFIL;BDRECIBO", wEmpRef);
  Cria(FDataSetR4020PorRecibo, "cdsR4020PorRecibo",
       "BDCODEMP:i;BDNOMEMP:s100;BDREF:i;BDRECIBO:s100;BDDATAGERACAO:d;BDCGCTER:s70;BDDESCRENDIMENTO:s10;"
       "BDDATAFATOGERADOR:s10;BDVALORRENDBRUTO:c;BDVALORBASEIR:c;BDVALORIR:c;BDVALORBASEAGREG:c;BDVALORAGREG:c;"
       "BDINTEGRADO:s3;BDPROTOCOLO:s50",
       "iR4020PorRecibo", "BDCODEMP;BDREF;BDRECIBO", wEmpRef);
  Cria(FDataSetR2010LancNaoVinc, "cdsR2010LancNaoVinc", wNaoVinc, "iR2010LancNaoVinc", k1000, wEmpRef);
  Cria(FDataSetR2020LancNaoVinc, "cdsR2020LancNaoVinc", wNaoVinc, "iR2020LancNaoVinc", k1000, wEmpRef);
  Cria(FDataSetR2050LancNaoVinc, "cdsR2050LancNaoVinc",
       "BDCODEMP:i;BDCODEMPFIL:i;BDREF:i;BDCHAVE:i;BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;"
       "BDDESCRICAOINDCOM:s100;BDVLRFUNRURAL:c;BDVLRGILRAT:c;BDVLRSENAR:c",
       "iR2050LancNaoVinc", k1000, wEmpRef);
  Cria(FDataSetR2055LancNaoVinc, "cdsR2055LancNaoVinc",
       "BDCODEMP:i;BDCODEMPFIL:i;BDREF:i;BDCHAVE:i;BDNUMDOCINI:s15;BDDATAENTRADAENT:d;BDVALORNOTA:c;"
       "BDDESCAQUIRUR:s100;BDVLRFUNRURAL:c;BDVLRGILRAT:c;BDVLRSENAR:c",
       "iR2055LancNaoVinc", k1000, wEmpRef);
  Cria(FDataSetR4010LancNaoVinc, "cdsR4010LancNaoVinc",
       "BDCODEMP:i;BDCODEMPFIL:i;BDREF:i;BDCHAVE:i;BDMOVIMENTO:s25;BDNUMDOCINI:s15;BDDATANOTA:d;BDVALORNOTA:c;"
       "BDVLRRENDTRIB:c;BDVLRIRRF:c;BDVLRPLANOSAUDE:c",
       "iR4010LancNaoVinc", k1000, wEmpRef);
  Cria(FDataSetR4020LancNaoVinc, "cdsR4020LancNaoVinc",
       "BDCODEMP:i;BDCODEMPFIL:i;BDREF:i;BDCHAVE:i;BDMOVIMENTO:s25;BDNUMDOCINI:s15;BDDATAEMISSAO:d;BDVALORNOTA:c;"
       "BDVLRIR:c;BDVLRPIS:c;BDVLRCOFINS:c;BDVLRCSOCIAL:c",
       "iR4020LancNaoVinc", k1000, wEmpRef);
}

void TSQLRelReinf::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  for (TClientDataSet** w : CamposDataSets())
    if (*w == prComponent) *w = nullptr;
}

void TSQLRelReinf::DestroyDataSet() {
  for (TClientDataSet** w : CamposDataSets()) {
    delete *w;
    *w = nullptr;
  }
}

void TSQLRelReinf::Inicializa() {
  FImprimirR2020 = FImprimirR2030 = FImprimirR2010 = FImprimirR2040 = FImprimirR2050 = FImprimirR2055 = false;
  FImprimirR2060 = FImprimirR3010 = FImprimirR4010 = FImprimirR4020 = FImprimirR4080 = FImprimirTotR4000 = false;
  FImprimirR4040 = FImprimirLancNaoVinc = false;
  FAmbiente = -1;
  wCodemp = -1;
  FRecibo5011.clear();
  wRecibo.clear();
  wNomeEmp.clear();
  FProtocolo.clear();
  FListaRef.clear();
  FEmpresasR1000.clear();
  FRetornosIgnorados.clear();
  DestroyDataSet();
  CreateDataSet(Owner());
}

bool TSQLRelReinf::TemDados() {
  for (TClientDataSet* d : {FDataSetR1000, FDataSetR2010, FDataSetR2020, FDataSetR2030, FDataSetR2040, FDataSetR2050,
                            FDataSetR2055, FDataSetR2060, FDataSetR3010, FDataSetR4010, FDataSetR4020, FDataSetR4080,
                            FDataSetTotR4000, FDataSetTotR4000Tot, FDataSetR4040})
    if (d && !d->IsEmpty()) return true;
  DlgInfOk("Não há dados no ambiente de transmissão.");
  return false;
}

bool TSQLRelReinf::SemMovimento(int prTipo) const {
  if (prTipo != 15) return false;
  for (TClientDataSet* d : {FDataSetR2010, FDataSetR2020, FDataSetR2040, FDataSetR2050, FDataSetR2055, FDataSetR2060})
    if (d && !d->IsEmpty()) return false;
  return true;
}

void TSQLRelReinf::AddEmpR1000(int prCodEmp) {
  if (std::find(FEmpresasR1000.begin(), FEmpresasR1000.end(), prCodEmp) == FEmpresasR1000.end())
    FEmpresasR1000.push_back(prCodEmp);
}

void TSQLRelReinf::AddRefR1000(int prRef) {
  if (prRef > 0 && std::find(FListaRef.begin(), FListaRef.end(), prRef) == FListaRef.end()) FListaRef.push_back(prRef);
}

std::string TSQLRelReinf::GetCodReceitaFormatado(const std::string& prCodigo) {
  return Copy(prCodigo, 1, 4) + "-" + Copy(prCodigo, 5, 2);
}

int TSQLRelReinf::GetQtdEventos() const {
  int w = 0;
  for (bool b : {FImprimirR2010, FImprimirR2020, FImprimirR2030, FImprimirR2040, FImprimirR2050, FImprimirR2055,
                 FImprimirR2060, FImprimirR3010, FImprimirR4010, FImprimirR4020, FImprimirR4080, FImprimirTotR4080,
                 FImprimirR4040})
    w += b ? 1 : 0;
  return w;
}

void TSQLRelReinf::PreencherCDSAutomaticamente(TClientDataSet* prDataSet, TDAOFactory* prConsulta) {
  if (FBarraProgresso) {
    FBarraProgresso->setSecondaryStatusProgress(0);
    FBarraProgresso->setSecondaryMaxProgress(prConsulta->RecordCount());
  }
  // The query's column of each dataset field (nullptr: none).
  std::vector<TField*> wColunas;
  for (int i = 0; i < prDataSet->FieldCount(); ++i) wColunas.push_back(prConsulta->FindField(prDataSet->FieldName(i)));
  // The marks of the duplicate checks hold for this query only, once.
  std::vector<char> wAjustes;
  if (FAjustesDe == prConsulta) wAjustes.swap(FAjustes);
  FAjustesDe = nullptr;
  FAjustes.clear();
  int wPos = 0;
  for (prConsulta->First(); !prConsulta->Eof(); prConsulta->Next()) {
    const size_t wLinha = static_cast<size_t>(wPos);
    if (FBarraProgresso) FBarraProgresso->setSecondaryStatusProgress(wPos + 1);
    ++wPos;
    const char wAjuste = wLinha < wAjustes.size() ? wAjustes[wLinha] : 0;
    if (wAjuste == 1) continue;
    prDataSet->Append();
    for (int i = 0; i < prDataSet->FieldCount(); ++i) {
      TField* c = wColunas[static_cast<size_t>(i)];
      if (!c) continue;
      const std::string& wNome = prDataSet->FieldName(i);
      const std::string wNomeM = UpperCase(wNome);
      if (wAjuste == 2 && (wNomeM == "BDVLRPIS" || wNomeM == "BDVLRCOFINS" || wNomeM == "BDVLRCSOCIAL"))
        prDataSet->SetValue(wNome, Variant(Currency()));
      else
        prDataSet->SetValue(wNome, c->AsVariant());
      const std::string wMaiusculo = UpperCase(wNome);
      if (wMaiusculo == "BDCODEMP")
        AddEmpR1000(prDataSet->AsInteger(wNome));
      else if (wMaiusculo == "BDREF")
        AddRefR1000(prDataSet->AsInteger(wNome));
    }
    prDataSet->Post();
  }
  if (FBarraProgresso) {
    FBarraProgresso->setSecondaryStatusLabel("");
    FBarraProgresso->setSecondaryStatusProgress(0);
  }
}

void TSQLRelReinf::SetCamposChave(TClientDataSet* prDataSet) {
  prDataSet->SetValue("BDCODEMP", Variant(FEmpresaDAO->FN("BDCODEMP").AsInteger()));
  if (prDataSet->TemCampo("BDNOMEMP")) prDataSet->SetValue("BDNOMEMP", Variant(FEmpresaDAO->FN("BDNOMEMP").AsString()));
  prDataSet->SetValue("BDREF", Variant(FRef5011));
  prDataSet->SetValue("BDRECIBO", Variant(FRecibo));
  if (prDataSet->TemCampo("BDPROTOCOLO")) prDataSet->SetValue("BDPROTOCOLO", Variant(FProtocolo));
}

void TSQLRelReinf::SetCamposParticipante(const std::string& prCNPJ, TClientDataSet* prDataSet) {
  std::unique_ptr<TTERCEIROMGR> w(GetParticipante(prCNPJ, false));
  prDataSet->SetValue("BDCGCTER", Variant(prCNPJ));
  if (w->IsEmpty()) {
    prDataSet->SetValue("BDCODTER", Variant(0));
  } else {
    prDataSet->SetValue("BDCODTER", Variant(w->FN("BDCODTER").AsInteger()));
    prDataSet->SetValue("BDNOMETER", Variant(w->FN("BDNOME").AsString()));
  }
}

TTERCEIROMGR* TSQLRelReinf::GetParticipante(const std::string& prDoc, bool prPorCNO) {
  std::unique_ptr<TTERCEIROMGR> w(TTERCEIROMGR::CreateMgr(nullptr, false));
  if (!prPorCNO) {
    TTextoSQL s("SELECT FIRST 1 VW.* FROM VW_TTERCEIRO_SIMPLES VW WHERE VW.BDCGCTER = ");
    s.Literal(prDoc);
    w->CommandText(s.Texto(), eaOpen);
  } else {
    TTextoSQL s(
        "SELECT FIRST 1 TER.BDCODTER, TER.BDNOME FROM OKA_EMP_TMOVSERDED D "
        "INNER JOIN OKA_EMP_TMOVSER SER ON (SER.BDCODEMP = D.BDCODEMP AND SER.BDCHAVE = D.BDCHAVE AND SER.BDCODEMP IN "
        "(SELECT BDCODEMP FROM TMP_EMPRESAS_SELECT)) "
        "INNER JOIN VW_TTERCEIRO_SIMPLES TER ON (TER.BDCODTER = SER.BDCODTER) WHERE D.BDCNO = ");
    s.Literal(prDoc);
    w->CommandText(s.Texto(), eaOpen);
  }
  return w.release();
}

int TSQLRelReinf::RefIni() const { return YearOf(FDataInicial) * 100 + MonthOf(FDataInicial); }
int TSQLRelReinf::RefFim() const { return YearOf(FDataFinal) * 100 + MonthOf(FDataFinal); }

TTextoSQL TSQLRelReinf::Empresas(const char* prCampo) const {
  if (FEditEmpresa) return FEditEmpresa->GetSQLMultiSelectString(prCampo);
  TTextoSQL w;
  w.Identificador(prCampo) << " in (select BDCODEMP from TMP_EMPRESAS_SELECT)";
  return w;
}

TTextoSQL TSQLRelReinf::CondicaoEventos(int prTipo) const {
  TTextoSQL w(" EVT.BDCODTIPO = ");
  w << prTipo << " and EVT.BDCODSTATUS = 3 and EVT.BDREFERENCIA between " << RefIni() << " and " << RefFim()
    << " and EVT.BDCODAMB = " << FAmbiente << " and " << Empresas("EVT.BDCODEMP");
  return w;
}

void TSQLRelReinf::Primario(const std::string& prRotulo, bool prAvanca) {
  if (!FBarraProgresso) return;
  FBarraProgresso->setPrimaryStatusLabel(prRotulo);
  if (prAvanca) FBarraProgresso->setPrimaryStatusProgress(FBarraProgresso->getPrimaryStatusProgress() + 1);
}

void TSQLRelReinf::Secundario(const std::string& prRotulo) {
  if (FBarraProgresso) FBarraProgresso->setSecondaryStatusLabel(prRotulo);
}

void TSQLRelReinf::AbreECopia(const TTextoSQL& prSQL, TClientDataSet* prDataSet) {
  FConsulta->CommandText(prSQL.Texto(), eaOpen);
  PreencherCDSAutomaticamente(prDataSet, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::Execute(TEdit_Codigo_Search_KVT* prCodigoEmpresa, TDateTime prDataInicial, TDateTime prDataFinal) {
  FEditEmpresa = prCodigoEmpresa;
  FDataInicial = prDataInicial;
  FDataFinal = prDataFinal;
  FRetornosIgnorados.clear();
  FConsulta->SetCompentencia(RefIni());
  FBarraProgresso = TfrStatusProcesso::createStatusProcess(Owner(), 4, 1);
  struct TFimBarra {
    TfrStatusProcesso*& Barra;
    ~TFimBarra() {
      Barra->Finalize();
      delete Barra;
      Barra = nullptr;
    }
  } wFim{FBarraProgresso};
  TIntegracao_Empresa_DataIniFim_DBMGR::GravaEmpresasTabelaTemporaria(FEditEmpresa);
  {
    // The selected companies at the start month, with their withholding bases (the general
    // parameters in force then, else the registry's).
    auto Base = [this](const char* prCampo) {
      TTextoSQL w("coalesce((select first 1 P.");
      w.Identificador(prCampo) << " from OKA_BASE_TEMPPARGER P where P.BDCODEMP = E.BDCODEMP and P.BDREFEMP <= "
                               << RefIni() << " order by P.BDREFEMP desc), E.";
      w.Identificador(prCampo) << ") as ";
      w.Identificador(prCampo);
      return w;
    };
    TTextoSQL w("select E.BDCODEMP, E.BDNOMEMP, ");
    w << Base("BDTIPOAPURACAORETIR") << ", " << Base("BDTIPOAPURACAORETIRTOM") << ", " << Base("BDTIPOAPURACAORET")
      << " from TEMPRESAS E where E.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas) << "order by E.BDCODEMP";
    FDaoEmpresas->CommandText(w.Texto(), eaOpen);
    FDaoEmpresas->First();
  }
  if (FModeloRelatorio != tmrOficial) {
    FBarraProgresso->setPrimaryMaxProgress(GetQtdEventos());
    if (FImprimirR2010) GetDadosR2010();
    if (FImprimirR2020) GetDadosR2020();
    if (FImprimirR2030) GetDadosR2030();
    if (FImprimirR2040) GetDadosR2040();
    if (FImprimirR2050) GetDadosR2050();
    if (FImprimirR2055) GetDadosR2055();
    if (FImprimirR2060) GetDadosR2060();
    if (FImprimirR3010) GetDadosR3010();
    if (FImprimirR4010) GetDadosR4010();
    if (FImprimirR4020) GetDadosR4020();
    if (FImprimirR4080) GetDadosR4080();
    if (FImprimirR4040) GetDadosR4040();
  }
  if (FModeloRelatorio != tmrAnalitico) GetDadosXML();
  GetDadosR1000();
}

void TSQLRelReinf::GetDadosR2010() {
  if (LadoIntegrado()) {
    GetR2010_2020Integrado(trR2010);
    GetR2010_2020PorRecibo(trR2010);
    if (FImprimirLancNaoVinc) GetR2010_2020LancNaoVinculado(trR2010);
  }
  if (LadoNaoIntegrado()) GetR2010_2020NaoIntegrado(trR2010);
}

void TSQLRelReinf::GetDadosR2020() {
  if (LadoIntegrado()) {
    GetR2010_2020Integrado(trR2020);
    GetR2010_2020PorRecibo(trR2020);
    if (FImprimirLancNaoVinc) GetR2010_2020LancNaoVinculado(trR2020);
  }
  if (LadoNaoIntegrado()) GetR2010_2020NaoIntegrado(trR2020);
}

void TSQLRelReinf::GetDadosR2030() {
  if (LadoIntegrado()) GetR2030_2040Integrado(trR2030);
  if (LadoNaoIntegrado()) GetR2030_2040NaoIntegrado(trR2030);
}

void TSQLRelReinf::GetDadosR2040() {
  if (LadoIntegrado()) GetR2030_2040Integrado(trR2040);
  if (LadoNaoIntegrado()) GetR2030_2040NaoIntegrado(trR2040);
}

void TSQLRelReinf::GetDadosR2050() {
  if (LadoIntegrado()) {
    GetR2050Integrado();
    GetR2050PorRecibo();
    if (FImprimirLancNaoVinc) GetR2050LancNaoVinculado();
  }
  if (LadoNaoIntegrado()) GetR2050NaoIntegrado();
}

void TSQLRelReinf::GetDadosR2055() {
  if (LadoIntegrado()) {
    GetR2055Integrado();
    GetR2055PorRecibo();
    if (FImprimirLancNaoVinc) GetR2055LancNaoVinculado();
  }
  if (LadoNaoIntegrado()) GetR2055NaoIntegrado();
}

void TSQLRelReinf::GetDadosR3010() {
  if (LadoIntegrado()) GetR3010Integrado();
  if (LadoNaoIntegrado()) GetR3010NaoIntegrado();
}

void TSQLRelReinf::GetDadosR2060() {
  if (LadoIntegrado()) GetR2060Integrado_NaoIntegrado(ttiIntegrado);
  if (LadoNaoIntegrado()) GetR2060Integrado_NaoIntegrado(ttiNaoIntegrado);
}

namespace uSQLRelReinf_ {

// The two document families of R-2010 (services taken and incoming entries) and R-2020 (services
// provided and outgoing entries).
struct TFamilia {
  int TipoEvento;
  int TipoServico;
  TTextoSQL Mov, Ded, Tol;  // the second family's tables
  const char* Movimento;
  const char* Rotulo;
};

TFamilia Familia(TTipoRegistroR prTipo) {
  if (prTipo == trR2010)
    return {3, 1, TTextoSQL("OKA_EMP_TMOVENT"), TTextoSQL("OKA_EMP_TMOVENTDED"), TTextoSQL("TOL_OKA_REINF_EVT_ENT"),
            "Entrada", "Evento R-2010"};
  return {4, 0, TTextoSQL("OKA_EMP_TMOVSAI"), TTextoSQL("OKA_EMP_TMOVSAIDED"), TTextoSQL("TOL_OKA_REINF_EVT_SAI"),
          "Saída", "Evento R-2020"};
}

// The INSS columns every R-2010/R-2020 query carries, of the deduction row DED and the document MOV.
constexpr const char cColunasINSS[] =
    " coalesce(MOV.BDVALORNOTA, 0) - coalesce(DED.BDVLRMATERIAIS, 0) - coalesce(DED.BDVLRSUBEMPREITEIRAS, 0) as BDBASE,"
    " coalesce(DED.BDVLRAPOS15, 0) + coalesce(DED.BDVLRAPOS20, 0) + coalesce(DED.BDVLRAPOS25, 0) as BDRETADIC,"
    " coalesce(DED.BDVLRRETDESTSUB, 0) as BDVLRRETDESTSUB, coalesce(DED.BDVLRNRETPRINC, 0) as BDVLRNRETPRINC,"
    " coalesce(DED.BDVLRREC15, 0) as BDVLRREC15, coalesce(DED.BDVLRREC20, 0) as BDVLRREC20,"
    " coalesce(DED.BDVLRREC25, 0) as BDVLRREC25, coalesce(DED.BDVLRNRETADIC, 0) as BDVLRNRETADIC,"
    " coalesce(DED.BDRETINSS, 0) as BDRETINSS, DED.BDORDEMTAB6_TPSER, coalesce(DED.BDINCIDCPRB, 0) as BDINCIDCPRB,"
    " coalesce(DED.BDINDICADOROBRA, 0) as BDINDICADOROBRA,";

// The participant, service type and company of the union X.
constexpr const char cJuncoesX[] =
    " left outer join OKA_BASE_TTAB6_TIPOSER TS on (TS.BDORDEMTAB6_TPSER = X.BDORDEMTAB6_TPSER)"
    " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = X.BDCODTER)"
    " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMPFIL)";

// A company selected without a head office, or whose head office is selected (alias E of TEMPRESAS).
TTextoSQL SelecaoMatriz() {
  return TTextoSQL(
      " ((E.BDCODMATRIZ is null and E.BDCODEMP in (select BDCODEMP from TMP_EMPRESAS_SELECT)) or"
      " E.BDCODMATRIZ in (select BDCODEMP from TMP_EMPRESAS_SELECT))");
}
// The head office of the company, or the company itself, is selected.
TTextoSQL SelecaoGrupo() {
  return TTextoSQL(" coalesce(E.BDCODMATRIZ, E.BDCODEMP) in (select BDCODEMP from TMP_EMPRESAS_SELECT)");
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR2010_2020Integrado(TTipoRegistroR prTipo) {
  const TFamilia f = Familia(prTipo);
  Primario(f.Rotulo);
  Secundario("Integrados");
  auto Parte = [&](const TTextoSQL& prMov, const TTextoSQL& prDed, const TTextoSQL& prTol, const char* prMovimento,
                   bool prServico) {
    TTextoSQL w(" select EVT.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE, MOV.BDCODTER, MOV.BDNUMDOCINI,"
                " MOV.BDDATAEMISSAO, MOV.BDVALORNOTA, cast(");
    w.Literal(prMovimento) << " as varchar(7)) as BDMOVIMENTO, EVT.BDRECIBO," << TTextoSQL(cColunasINSS)
                           << " cast('Sim' as varchar(3)) as BDINTEGRADO, EVT.BDREFERENCIA as BDREF,"
                              " cast(0 as numeric(18, 4)) as BDVLRSUSPENSO, cast(EVT.BDGERADO as date) as BDDATAGERACAO"
                              " from OKA_REINF_EVT EVT inner join "
                           << prTol
                           << " TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT) inner join "
                           << prMov << " MOV on (MOV.BDCODEMP = TOL.BDCODEMPMOV and MOV.BDCHAVE = TOL.BDCHAVE";
    if (prServico) w << " and MOV.BDTIPLAN = " << f.TipoServico;
    w << ") inner join " << prDed << " DED on (DED.BDCODEMP = MOV.BDCODEMP and DED.BDCHAVE = MOV.BDCHAVE) where"
      << CondicaoEventos(f.TipoEvento);
    return w;
  };
  TTextoSQL w("select X.*, TS.BDCODTIPOSEREXP, TS.BDDESCRICAO, X.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER,"
              " TER.BDCGCTER, X.BDCODEMPFIL || ' - ' || EMP.BDNOMEMP as BDNOMEMP from (");
  w << Parte(TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("OKA_EMP_TMOVSERDED"), TTextoSQL("TOL_OKA_REINF_EVT_SER"),
             "Serviço", true)
    << " union all " << Parte(f.Mov, f.Ded, f.Tol, f.Movimento, false) << ") X" << TTextoSQL(cJuncoesX)
    << " order by X.BDCODEMP, X.BDCODTER";
  AbreECopia(w, prTipo == trR2010 ? FDataSetR2010 : FDataSetR2020);
}

void TSQLRelReinf::GetR2010_2020PorRecibo(TTipoRegistroR prTipo) {
  const TFamilia f = Familia(prTipo);
  Primario(f.Rotulo);
  auto Parte = [&](const TTextoSQL& prMov, const TTextoSQL& prDed, const TTextoSQL& prTol, bool prServico) {
    TTextoSQL w(" select EVT.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCODTER, MOV.BDVALORNOTA, EVT.BDRECIBO,");
    w << TTextoSQL(cColunasINSS)
      << " EVT.BDREFERENCIA as BDREF, cast(EVT.BDGERADO as date) as BDDATAGERACAO from OKA_REINF_EVT EVT inner join "
      << prTol << " TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT) inner join " << prMov
      << " MOV on (MOV.BDCODEMP = TOL.BDCODEMPMOV and MOV.BDCHAVE = TOL.BDCHAVE";
    if (prServico) w << " and MOV.BDTIPLAN = " << f.TipoServico;
    w << ") inner join " << prDed << " DED on (DED.BDCODEMP = MOV.BDCODEMP and DED.BDCHAVE = MOV.BDCHAVE) where"
      << CondicaoEventos(f.TipoEvento);
    return w;
  };
  TTextoSQL w(
      "select X.BDCODEMP, X.BDREF, X.BDDATAGERACAO, X.BDCODEMPFIL, TER.BDCGCTER, X.BDRECIBO,"
      " cast('Sim' as varchar(3)) as BDINTEGRADO, X.BDINCIDCPRB, sum(X.BDRETINSS) as BDRETINSS,"
      " sum(X.BDVALORNOTA) as BDVALORNOTA, sum(X.BDBASE) as BDBASE, sum(X.BDVLRNRETPRINC) as BDVLRNRETPRINC,"
      " sum(X.BDRETADIC) as BDRETADIC, sum(X.BDVLRNRETADIC) as BDVLRNRETADIC from (");
  w << Parte(TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("OKA_EMP_TMOVSERDED"), TTextoSQL("TOL_OKA_REINF_EVT_SER"), true)
    << " union all " << Parte(f.Mov, f.Ded, f.Tol, false)
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = X.BDCODTER)"
       " group by X.BDCODEMP, X.BDREF, X.BDDATAGERACAO, X.BDCODEMPFIL, TER.BDCGCTER, X.BDRECIBO, X.BDINCIDCPRB";
  AbreECopia(w, prTipo == trR2010 ? FDataSetR2010PorRecibo : FDataSetR2020PorRecibo);
}

void TSQLRelReinf::GetR2010_2020LancNaoVinculado(TTipoRegistroR prTipo) {
  const TFamilia f = Familia(prTipo);
  Primario(prTipo == trR2010 ? "Evento R-2010 - lançamentos não vinculados" : "Evento R-2020 - lançamentos não vinculados",
           false);
  auto Parte = [&](const TTextoSQL& prMov, const TTextoSQL& prDed, const TTextoSQL& prTol, const char* prMovimento,
                   bool prServico, bool prEntrada) {
    TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,");
    w << (prEntrada ? TTextoSQL(" MOV.BDDATAENTRADAENT as BDDATAEMISSAO,") : TTextoSQL(" MOV.BDDATAEMISSAO,"))
      << " MOV.BDNUMDOCINI, MOV.BDVALORNOTA, TS.BDCODTIPOSEREXP || ' - ' || TS.BDDESCRICAO as BDTIPOSERVICO,"
      << TTextoSQL(cColunasINSS) << " MOV.BDREFLAN as BDREF, cast(";
    w.Literal(prMovimento) << " as varchar(7)) as BDMOVIMENTO from " << prMov
                           << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP) inner join " << prDed
                           << " DED on (DED.BDCODEMP = MOV.BDCODEMP and DED.BDCHAVE = MOV.BDCHAVE)"
                              " left outer join OKA_BASE_TTAB6_TIPOSER TS on (TS.BDORDEMTAB6_TPSER = DED.BDORDEMTAB6_TPSER)"
                              " left outer join "
                           << prTol
                           << " TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE) where"
                              " TOL.BDCODEVT is null and (E.BDCODEMP in (select BDCODEMP from TMP_EMPRESAS_SELECT) or"
                              " E.BDCODMATRIZ in (select BDCODEMP from TMP_EMPRESAS_SELECT)) and MOV.BDREFLAN between "
                           << RefIni() << " and " << RefFim()
                           << " and coalesce(DED.BDRETINSS, 0) > 0 and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)";
    if (prServico) w << " and MOV.BDTIPLAN = " << f.TipoServico;
    return w;
  };
  TTextoSQL w("select X.* from (");
  w << Parte(TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("OKA_EMP_TMOVSERDED"), TTextoSQL("TOL_OKA_REINF_EVT_SER"),
             "Serviço", true, false)
    << " union all " << Parte(f.Mov, f.Ded, f.Tol, f.Movimento, false, prTipo == trR2010) << ") X";
  AbreECopia(w, prTipo == trR2010 ? FDataSetR2010LancNaoVinc : FDataSetR2020LancNaoVinc);
}

void TSQLRelReinf::GetR2010_2020NaoIntegrado(TTipoRegistroR prTipo) {
  const TFamilia f = Familia(prTipo);
  Primario(f.Rotulo);
  Secundario("Não integrados");
  auto Parte = [&](const TTextoSQL& prMov, const TTextoSQL& prDed, const TTextoSQL& prTol, int prCodMov,
                   bool prServico) {
    TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,"
                " MOV.BDCODTER, MOV.BDNUMDOCINI, MOV.BDDATAEMISSAO, MOV.BDVALORNOTA,");
    w << TTextoSQL(cColunasINSS) << " " << prCodMov << " as BDCODMOV from " << prMov
      << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP) left outer join " << prTol
      << " TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE)"
         " left outer join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
         " EVT.BDCODTIPO = "
      << f.TipoEvento << " and EVT.BDCODAMB = " << FAmbiente << ") inner join " << prDed
      << " DED on (DED.BDCODEMP = MOV.BDCODEMP and DED.BDCHAVE = MOV.BDCHAVE and coalesce(DED.BDRETINSS, 0) > 0)"
         " where"
      << SelecaoMatriz() << " and MOV.BDVALORNOTA > 0 and MOV.BDREFLAN between " << RefIni() << " and " << RefFim()
      << " and (TOL.BDCODEVT is null or (EVT.BDCODEVT is not null and EVT.BDCODSTATUS not in (3, 6, 8)))"
         " and not exists (select 1 from "
      << prTol
      << " T2 inner join OKA_REINF_EVT E2 on (E2.BDCODEMP = T2.BDCODEMP and E2.BDCODEVT = T2.BDCODEVT and"
         " E2.BDCODSTATUS in (3, 6, 8)) where T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)";
    if (prServico) w << " and MOV.BDTIPLAN = " << f.TipoServico;
    return w;
  };
  TTextoSQL w(
      "select X.BDCODEMP, X.BDCODEMPFIL, X.BDCHAVE, X.BDCODTER, X.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER,"
      " TER.BDCGCTER, cast('' as varchar(100)) as BDRECIBO, X.BDRETINSS, case X.BDCODMOV when 1 then 'Serviço' when"
      " 2 then 'Entrada' when 3 then 'Saída' else '' end as BDMOVIMENTO, X.BDNUMDOCINI, X.BDDATAEMISSAO,"
      " X.BDVALORNOTA, TS.BDCODTIPOSEREXP, TS.BDDESCRICAO, X.BDBASE, cast('Não' as varchar(3)) as BDINTEGRADO,"
      " extract(year from X.BDDATAEMISSAO) * 100 + extract(month from X.BDDATAEMISSAO) as BDREF,"
      " cast(0 as numeric(18, 4)) as BDVLRSUSPENSO, X.BDCODEMPFIL || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
      " X.BDVLRRETDESTSUB, X.BDVLRNRETPRINC, X.BDVLRREC15, X.BDVLRREC20, X.BDVLRREC25, X.BDRETADIC,"
      " X.BDVLRNRETADIC from (");
  w << Parte(TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("OKA_EMP_TMOVSERDED"), TTextoSQL("TOL_OKA_REINF_EVT_SER"), 1, true)
    << " union all " << Parte(f.Mov, f.Ded, f.Tol, prTipo == trR2010 ? 2 : 3, false) << ") X"
    << TTextoSQL(cJuncoesX) << " where (char_length(TER.BDCGCTER) = 18 or X.BDINDICADOROBRA > 0)";
  AbreECopia(w, prTipo == trR2010 ? FDataSetR2010 : FDataSetR2020);
}

namespace uSQLRelReinf_ {

constexpr const char cTipoRepasse[] =
    " case T.BDTIPOREPASSE when 0 then '1 – Patrocínio' when 1 then '2 – Licenciamento de marcas e símbolos'"
    " when 2 then '3 – Publicidade' when 3 then '4 – Propaganda' when 4 then '5 – Transmissão de espetáculos'"
    " else '' end as BDTIPOREPASSE,";

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR2030_2040Integrado(TTipoRegistroR prTipo) {
  const bool w2030 = prTipo == trR2030;
  Primario(w2030 ? "Evento R-2030" : "Evento R-2040");
  Secundario("Integrados");
  TTextoSQL w("select EVT.BDCODEMP, TOL.BDCODEMPMOV as BDCODEMPFIL, T.BDREFERENCIA as BDREF,"
              " TOL.BDCODEMPMOV || ' - ' || EMP.BDNOMEMP as BDNOMEMP, EVT.BDRECIBO, T.BDCHAVE, T.BDDESCRICAO,");
  w << TTextoSQL(cTipoRepasse)
    << " T.BDVLRBRUTO, T.BDVLRRET, T.BDVLRNRET, cast('Sim' as varchar(3)) as BDINTEGRADO, T.BDCODTER,"
       " T.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER"
       " from OKA_EMP_TMOVASSDESP2030_40 T inner join TEMPRESAS E on (E.BDCODEMP = T.BDCODEMP)"
       " inner join TOL_OKA_REINF_EVT_ASSDESP TOL on (TOL.BDCODEMPMOV = T.BDCODEMP and TOL.BDCHAVE = T.BDCHAVE)"
       " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT)"
       " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = T.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = TOL.BDCODEMPMOV) where"
    << SelecaoMatriz() << " and T.BDTIPOLAN = " << (w2030 ? 0 : 1) << " and T.BDREFERENCIA between " << RefIni()
    << " and " << RefFim() << " and EVT.BDCODTIPO = " << (w2030 ? 5 : 6) << " and EVT.BDCODSTATUS = 3"
    << " and EVT.BDCODAMB = " << FAmbiente;
  AbreECopia(w, w2030 ? FDataSetR2030 : FDataSetR2040);
}

void TSQLRelReinf::GetR2030_2040NaoIntegrado(TTipoRegistroR prTipo) {
  const bool w2030 = prTipo == trR2030;
  Primario(w2030 ? "Evento R-2030" : "Evento R-2040");
  Secundario("Não integrados");
  TTextoSQL w("select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, T.BDCODEMP as BDCODEMPFIL,"
              " T.BDREFERENCIA as BDREF, T.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " cast('' as varchar(100)) as BDRECIBO, T.BDCHAVE, T.BDDESCRICAO,");
  w << TTextoSQL(cTipoRepasse)
    << " T.BDVLRBRUTO, T.BDVLRRET, T.BDVLRNRET, cast('Não' as varchar(3)) as BDINTEGRADO, T.BDCODTER,"
       " T.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER"
       " from OKA_EMP_TMOVASSDESP2030_40 T inner join TEMPRESAS E on (E.BDCODEMP = T.BDCODEMP)"
       " left outer join TOL_OKA_REINF_EVT_ASSDESP TOL on (TOL.BDCODEMPMOV = T.BDCODEMP and TOL.BDCHAVE = T.BDCHAVE)"
       " left outer join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
       " EVT.BDCODTIPO = "
    << (w2030 ? 5 : 6) << " and EVT.BDCODAMB = " << FAmbiente
    << ")"
       " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = T.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = T.BDCODEMP) where"
    << SelecaoMatriz() << " and T.BDTIPOLAN = " << (w2030 ? 0 : 1) << " and T.BDREFERENCIA between " << RefIni()
    << " and " << RefFim()
    << " and (TOL.BDCODEVT is null or (EVT.BDCODEVT is not null and EVT.BDCODSTATUS not in (3, 6, 8)))"
       " order by 1, 2, T.BDCODTER";
  AbreECopia(w, w2030 ? FDataSetR2030 : FDataSetR2040);
}

void TSQLRelReinf::GetR2060Integrado_NaoIntegrado(TTipoIntegracao prTipo) {
  const bool wIntegrado = prTipo == ttiIntegrado;
  Primario("Evento R-2060");
  Secundario(wIntegrado ? "Integrados" : "Não integrados");
  TTextoSQL w("select G.BDCODEMP, G.BDREFERENCIA as BDREF, F.BDCODEMPFILIAL as BDCODEMPFIL, EVT.BDRECIBO,"
              " F.BDCODEMPFILIAL || ' - ' || EMP.BDNOMEMP as BDNOMEMP, A.BDCODIGOATVPREV, F.BDNUMCAMPO, F.BDVALOR,"
              " cast(EVT.BDGERADO as date) as BDDATAGERACAO,"
              " G.BDCODEMP || '|' || G.BDCODPERIODO || '|' || G.BDREFERENCIA || '|' || G.BDCODCONFBLOCOP || '|' ||"
              " F.BDCODEMPFILIAL || '|' || F.BDORDENATVPREV as BDCHAVE"
              " from OKA_EMP_TBLOCOPGER G inner join TEMPRESAS E on (E.BDCODEMP = G.BDCODEMP)"
              " inner join OKA_EMP_TBLOCOPGER_FILIAL F on (F.BDCODEMP = G.BDCODEMP and F.BDCODPERIODO = G.BDCODPERIODO"
              " and F.BDREFERENCIA = G.BDREFERENCIA and F.BDCODCONFBLOCOP = G.BDCODCONFBLOCOP)"
              " inner join TOL_OKA_REINF_EVT_CPRB TOL on (TOL.BDCODEMPMOV = F.BDCODEMPFILIAL and"
              " TOL.BDCODPERIODO = G.BDCODPERIODO and TOL.BDREFERENCIA = G.BDREFERENCIA and"
              " TOL.BDCODCONFBLOCOP = G.BDCODCONFBLOCOP)"
              " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT)"
              " left outer join OKA_BASE_TTABATVCONPREV A on (A.BDORDENATVPREV = F.BDORDENATVPREV)"
              " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = F.BDCODEMPFILIAL) where");
  w << SelecaoGrupo() << " and G.BDREFERENCIA between " << RefIni() << " and " << RefFim()
    << " and G.BDREINF = true and F.BDCODQBLOCOP = 5 and F.BDVALOR > 0 and EVT.BDCODTIPO = 8 and EVT.BDCODAMB = "
    << FAmbiente;
  if (wIntegrado)
    w << " and EVT.BDCODSTATUS = 3";
  else
    w << " and EVT.BDCODSTATUS not in (3, 6, 8)";
  w << " order by G.BDCODEMP, G.BDREFERENCIA, F.BDCODEMPFILIAL, A.BDCODIGOATVPREV, F.BDNUMCAMPO";
  FConsulta->CommandText(w.Texto(), eaOpen);
  FBarraProgresso->setSecondaryStatusProgress(0);
  FBarraProgresso->setSecondaryMaxProgress(FConsulta->RecordCount());
  TClientDataSet* d = FDataSetR2060;
  std::string wChave;
  int wPos = 0;
  auto Fecha = [&]() {
    if (!d->EmInsercao()) return;
    FConsulta->Prior();
    GetAjusteR2060(prTipo);
    FConsulta->Next();
    d->Post();
  };
  const char* const cDoGrupo[] = {"BDCODEMP", "BDCODEMPFIL", "BDREF", "BDCODIGOATVPREV", "BDRECIBO", "BDNOMEMP",
                                  "BDDATAGERACAO"};
  for (FConsulta->First(); !FConsulta->Eof(); FConsulta->Next()) {
    FBarraProgresso->setSecondaryStatusProgress(++wPos);
    const std::string wLinha = FConsulta->FN("BDCHAVE").AsString();
    if (wLinha != wChave) {
      if (d->EmInsercao()) {
        // the pending row closes on the group's last row
        Fecha();
      }
      wChave = wLinha;
      d->Append();
    }
    for (const char* c : cDoGrupo)
      if (d->Value(c).IsNull()) d->SetValue(c, FConsulta->FN(c).AsVariant());
    d->SetValue("BDINTEGRADO", Variant(std::string(wIntegrado ? "Sim" : "Não")));
    d->SetValue("BDVLR_NAOEFETUADO", Variant(Currency()));
    const Currency v = FConsulta->FN("BDVALOR").AsCurrency();
    auto Soma = [&](const char* prCampo) { d->SetValue(prCampo, Variant(d->AsCurrency(prCampo) + v)); };
    switch (FConsulta->FN("BDNUMCAMPO").AsInteger()) {
      case 1: Soma("BDVLR_RECBRUTA"); break;
      case 2: Soma("BDVLR_EXCLUSAO"); break;
      case 3: Soma("BDVLR_ADICAO"); break;
      case 4: Soma("BDVLR_BASE"); break;
      case 5: d->SetValue("BDALIQ_CPRB", Variant(v)); break;
      case 6: Soma("BDVLR_CPRB"); break;
      default: break;
    }
    AddRefR1000(FConsulta->FN("BDREF").AsInteger());
    AddEmpR1000(FConsulta->FN("BDCODEMP").AsInteger());
  }
  if (d->EmInsercao()) {
    FConsulta->Last();
    GetAjusteR2060(prTipo);
    d->Post();
  }
  FConsulta->EmptyDataSetDao();
  FBarraProgresso->setSecondaryStatusProgress(0);
}

void TSQLRelReinf::GetAjusteR2060(TTipoIntegracao prTipo) {
  const int wFilial = FConsulta->FN("BDCODEMPFIL").AsInteger();
  const int wRef = FConsulta->FN("BDREF").AsInteger();
  TClientDataSet* a = FDataSetR2060_Ajustes;
  const std::string wOrdem = a->GetIndexFieldNames();
  a->SetIndexFieldNames("BDCODEMP;BDREF");
  const bool wJa = a->Locate("BDCODEMP;BDREF", {Variant(wFilial), Variant(wRef)});
  a->SetIndexFieldNames(wOrdem);
  if (wJa) return;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("select J.BDCHAVE, J.BDCODEMP, J.BDORDENATVPREV, J.BDVALOR, J.BDDESCRICAO, J.BDDOCUMENTO,"
              " A.BDCODIGOATVPREV, case J.BDTIPOAJU when 0 then '0 - Ajuste de redução' when 1 then"
              " '1 - Ajuste de acréscimo' else '' end as BDTIPOAJU,"
              " C.BDCODAJUR2060 || ' - ' || C.BDDESCAJUR2060 as BDDESCAJUR2060, J.BDREFERENCIA as BDREF, cast(");
  w.Literal(prTipo == ttiIntegrado ? "Sim" : "Não")
      << " as varchar(3)) as BDINTEGRADO from OKA_EMP_TLANAJU_R2060 J"
         " left outer join OKA_BASE_TTABATVCONPREV A on (A.BDORDENATVPREV = J.BDORDENATVPREV)"
         " left outer join OKA_BASE_TTABCODAJU_R2060 C on (C.BDCODAJUR2060 = J.BDCODAJUR2060)"
         " where J.BDCODEMP = "
      << wFilial << " and J.BDREFERENCIA = " << wRef << " order by A.BDCODIGOATVPREV";
  q->CommandText(w.Texto(), eaOpen);
  // The adjustments do not move the bar of the worksheet rows.
  TfrStatusProcesso* wBarra = FBarraProgresso;
  FBarraProgresso = nullptr;
  PreencherCDSAutomaticamente(a, q.get());
  FBarraProgresso = wBarra;
}

void TSQLRelReinf::GetDadosR1000() {
  TTextoSQL wEmpresas("in (0");
  for (int c : FEmpresasR1000) wEmpresas << ", " << c;
  wEmpresas << ") ";
  const std::vector<int> wRefs = FListaRef;  // the copier below feeds the same list
  for (int r : wRefs) {
    FConsulta->SetCompentencia(r);
    // The latest row of a per-company table up to the reference.
    auto NaCompetencia = [r](const char* prAlias, const char* prTabela) {
      TTextoSQL w(" and ");
      w.Identificador(prAlias) << ".BDREFEMP = (select max(X.BDREFEMP) from ";
      w.Identificador(prTabela) << " X where X.BDCODEMP = E.BDCODEMP and X.BDREFEMP <= " << r << "))";
      return w;
    };
    TTextoSQL w("select E.BDCODEMP, E.BDCNPJEMP, ");
    w << r << " as BDREF, cast(";
    w.Literal(FormatDateTime("mm/yyyy", EncodeDate(r / 100, r % 100, 1)))
        << " as varchar(7)) as BDREFERENCIA, coalesce((select max(R.BDRECIBO) from OKA_REINF_EVT R where"
           " R.BDCODEMP = E.BDCODEMP and R.BDCODTIPO = 1 and R.BDCODAMB = "
        << FAmbiente
        << " and coalesce(R.BDRECIBO, '') <> '' and R.BDREFERENCIA = (select max(R2.BDREFERENCIA) from"
           " OKA_REINF_EVT R2 where R2.BDCODEMP = E.BDCODEMP and R2.BDCODTIPO = 1 and R2.BDCODAMB = "
        << FAmbiente << " and coalesce(R2.BDRECIBO, '') <> '' and R2.BDREFERENCIA <= " << r
        << ")), '') as BDRECIBO, CT.BDCODCLATRI || ' - ' || CT.BDDESCCLATRI as BDDESCCLATRI,"
           " case when PG.BDCODCONFCPRBREINF is not null and lpad(cast(ES.BDCODCLATRI as varchar(10)), 2, '0') in"
           " ('01', '03', '99') then 'Sim' else 'Não' end as BDCPRB,"
           " case when trim(E.BDCODNATJUR) in ('5002', '5010', '5029', '5037') and"
           " coalesce(ES.BDACINTISENMULTA, 0) > 0 then 'Sim' else 'Não' end as BDISENCAO_MULTA,"
           " case when char_length(E.BDCNPJEMP) = 18 then case ES.BDINDSITESPECIAL when 0 then"
           " '0 - Situação normal' when 1 then '1 - Extinção' when 2 then '2 - Fusão' when 3 then '3 - Cisão'"
           " when 4 then '4 - Incorporação' else '' end else '' end as BDINDSITESPECIAL,"
           " substring(S.BDNOMSOC from 1 for 70) as BDNOMSOC, S.BDCGCCEISOC,"
           " case when S.BDDDDSOC is not null and S.BDDDDSOC <> '' then '(' || S.BDDDDSOC || ') ' else '' end ||"
           " coalesce(S.BDTELRESSOC, '') as BDTELRESSOC, cast('Não' as varchar(3)) as BDVINCEFR,"
           " cast('' as varchar(18)) as BDCGCEFR, case when PF.BDENTREGAECDREINF is not null and"
           " PF.BDENTREGAECDREINF <> 'TRUE' then 'Não' else 'Sim' end as BDINDESCRITURACAO,"
           " substring(S.BDEMAILSOC from 1 for 60) as BDEMAILSOC, cast(";
    w.Literal(FRecibo5011) << " as varchar(100)) as BDRECIBO5011 from TEMPRESAS E"
                              " left outer join OKA_BASE_TEMPPARFED PF on (PF.BDCODEMP = E.BDCODEMP"
                           << NaCompetencia("PF", "OKA_BASE_TEMPPARFED")
                           << " left outer join OKA_BASE_TEMPPARGER PG on (PG.BDCODEMP = E.BDCODEMP"
                           << NaCompetencia("PG", "OKA_BASE_TEMPPARGER")
                           << " left outer join HDWF_BASE_TEMPESOCIAL ES on (ES.BDCODEMP = E.BDCODEMP"
                           << NaCompetencia("ES", "HDWF_BASE_TEMPESOCIAL")
                           << " left outer join HDW_BASE_CLASSTRIBUTARIA CT on (CT.BDCODCLATRI = ES.BDCODCLATRI)"
                              " left outer join VW_EMPRESAS_TSOC_REF S on (S.BDCODEMP = E.BDCODEMP and"
                              " upper(S.BDRESPONSAVELSOC) = 'TRUE' and S.BDCODSOC = (select min(S2.BDCODSOC) from"
                              " VW_EMPRESAS_TSOC_REF S2 where S2.BDCODEMP = E.BDCODEMP and"
                              " upper(S2.BDRESPONSAVELSOC) = 'TRUE')) where E.BDCODEMP "
                           << wEmpresas;
    AbreECopia(w, FDataSetR1000);
  }
}

// ---- stored returns ----

void TSQLRelReinf::GetDadosXML() {
  LeRetornos(15);
  LeRetornos(22);
  LeRetornos(12);
  if (FImprimirR4010) LeRetornosR4000(17);
  if (FImprimirR4020) LeRetornosR4000(18);
}

void TSQLRelReinf::LeRetornos(int prTipo) {
  const std::string wNomeEvento = prTipo == 12 ? "R-3010" : prTipo == 15 ? "R-9011" : "R-9015";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("select EVT.BDCODEMP, EVT.BDRECIBO, EVT.BDXML, cast(EVT.BDGERADO as date) as BDGERADO,"
              " L.BDREFLOTE as BDREF from OKA_REINF_EVT EVT inner join OKA_REINF_LOTE L on (L.BDCODEMP ="
              " EVT.BDCODEMP and L.BDCODLOTE = EVT.BDCODLOTE and L.BDCODSTATUS in (3, 2) and L.BDREFLOTE between ");
  w << RefIni() << " and " << RefFim()
    << " and exists (select 1 from OKA_REINF_EVT E2 where E2.BDCODEMP = L.BDCODEMP and E2.BDCODLOTE = L.BDCODLOTE"
       " and E2.BDCODTIPO = "
    << prTipo << " and E2.BDCODSTATUS = 3 and E2.BDCODAMB = " << FAmbiente << ")) where" << CondicaoEventos(prTipo)
    << " order by EVT.BDCODEMP, EVT.BDRECIBO desc";
  q->CommandText(w.Texto(), eaOpen);
  if (FBarraProgresso) {
    FBarraProgresso->setPrimaryStatusLabel("Evento " + wNomeEvento);
    FBarraProgresso->setPrimaryStatusProgress(0);
    FBarraProgresso->setPrimaryMaxProgress(q->RecordCount());
  }
  std::set<std::string> wLidos;
  int wPos = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const int wCodEmp = q->FN("BDCODEMP").AsInteger();
    const std::string wChave =
        std::to_string(wCodEmp) + "|" + std::to_string(q->FN("BDREF").AsInteger()) + "|" + std::to_string(prTipo);
    if (!wLidos.insert(wChave).second) continue;
    if (FBarraProgresso) FBarraProgresso->setPrimaryStatusProgress(++wPos);
    TXMLX_Doc wDoc;
    wDoc.LoadFromText(UnZipBlob(q->FN("BDXML").AsString()));
    const TXMLX_Node* wRaiz = wDoc.FNode;
    if (!wRaiz) throw Exception("Retorno do evento " + wNomeEvento + " da empresa " + std::to_string(wCodEmp) + " vazio.");
    const TXMLX_Node* wIdeEvento = Acha(wRaiz, "ideEvento");
    const TXMLX_Node* wRecEv = Acha(wRaiz, "infoRecEv");
    if (prTipo == 12) {
      FRef5011 = Periodo(Texto(wIdeEvento, "dtApuracao"), true);
      FRecibo = q->FN("BDRECIBO").AsString();
    } else if (prTipo == 15) {
      const TXMLX_Node* wTotal = Acha(wRaiz, "evtTotalContrib");
      const bool wAntigo = wTotal && std::string(wTotal->FNamespaceURI) == GetHostEsquemas() + cCaminhoTotalizador10501;
      FRef5011 = Periodo(Texto(wIdeEvento, "perApur"), false);
      FRecibo = wAntigo ? Texto(Acha(wRaiz, "infoTotalContrib"), "nrRecArqBase") : Texto(wRecEv, "nrRecArqBase");
      FRecibo5011 = FRecibo;
      FProtocolo = Texto(wRecEv, "nrProtEntr");
    } else {
      FRef5011 = Periodo(Texto(wIdeEvento, "perApur"), false);
      FRecibo = Texto(wRecEv, "nrRecArqBase");
      FRecibo5011 = FRecibo;
      FProtocolo = Texto(wRecEv, "nrProtLote");
    }
    if (FRef5011 == 0) {
      // Reported and skipped: the other returns of the kind are still read.
      FRetornosIgnorados.push_back("Retorno do evento " + wNomeEvento + " da empresa " + std::to_string(wCodEmp) +
                                   " (recibo " + q->FN("BDRECIBO").AsString() +
                                   ") sem período de apuração válido: não foi lido.");
      continue;
    }
    TTextoSQL e("select BDCODEMP, BDCODEMP || ' - ' || BDNOMEMP as BDNOMEMP from TEMPRESAS where BDCODEMP = ");
    e << wCodEmp;
    FEmpresaDAO->CommandText(e.Texto(), eaOpen);
    AddRefR1000(FRef5011);
    AddEmpR1000(wCodEmp);
    if (prTipo == 12) {
      AddR3010FromXML(Acha(wRaiz, "evtEspDesportivo"));
    } else if (prTipo == 15) {
      const TXMLX_Node* t = Acha(wRaiz, "infoTotalContrib");
      AddR2010FromXML(Filhos(t, "RTom"), FDataSetR2010);
      AddR2020FromXML(Filhos(t, "RPrest"), FDataSetR2020);
      AddR2040FromXML(Filhos(t, "RRecRepAD"));
      AddR2050FromXML(Filhos(t, "RComl"), FDataSetR2050);
      AddR2055FromXML(Filhos(t, "RAquis"), FDataSetR2055);
      AddR2060FromXML(Filhos(t, "RCPRB"), FDataSetR2060);
      AddR9011SemMovimento(wCodEmp, FRef5011, FProtocolo, FRecibo);
    } else {
      AddR4000RetornoFromXML(Acha(wRaiz, "evtRetCons"), wCodEmp);
    }
  }
}

const std::string& TSQLRelReinf::GetHostEsquemas() { return gHostEsquemasReinf; }
void TSQLRelReinf::SetHostEsquemas(const std::string& prHost) { gHostEsquemasReinf = prHost; }

void TSQLRelReinf::AddR9011SemMovimento(int prCodEmp, int prRef, const std::string& prProtocolo,
                                        const std::string& prRecibo) {
  if (!SemMovimento(15)) return;
  FDataSetR9011SemMov->Append();
  FDataSetR9011SemMov->SetValue("BDCODEMP", Variant(prCodEmp));
  FDataSetR9011SemMov->SetValue("BDREF", Variant(prRef));
  FDataSetR9011SemMov->SetValue("BDRECIBO", Variant(prRecibo));
  FDataSetR9011SemMov->SetValue("BDPROTOCOLO", Variant(prProtocolo));
  FDataSetR9011SemMov->Post();
}

namespace uSQLRelReinf_ {

// The secondary label and bar of one list of a return.
struct TListaRetorno {
  TfrStatusProcesso* Barra;
  int Pos = 0;
  TListaRetorno(TfrStatusProcesso* prBarra, const char* prRotulo, size_t prQtd) : Barra(prBarra) {
    if (!Barra) return;
    Barra->setSecondaryStatusLabel(prRotulo);
    Barra->setSecondaryStatusProgress(0);
    Barra->setSecondaryMaxProgress(static_cast<int>(prQtd));
  }
  void Avanca() {
    if (Barra) Barra->setSecondaryStatusProgress(++Pos);
  }
};

void PoeMoeda(TClientDataSet* d, const char* prCampo, const TXMLX_Node* prNo, std::string_view prNome) {
  d->SetValue(prCampo, Variant(Valor(prNo, prNome)));
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::AddR2010FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* d) {
  TListaRetorno b(FBarraProgresso, "Evento R-2010", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    const std::string wDoc = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Texto(t, "cnpjPrestador"));
    for (const TXMLX_Node* c : Filhos(t, "infoCRTom")) {
      d->Append();
      SetCamposChave(d);
      SetCamposParticipante(wDoc, d);
      PoeMoeda(d, "BDBASE", t, "vlrTotalBaseRet");
      PoeMoeda(d, "BDRETINSS", c, "vlrCRTom");
      PoeMoeda(d, "BDVLRSUSPENSO", c, "vlrCRTomSusp");
      d->SetValue("BDCODIGORECEITA", Variant(GetCodReceitaFormatado(Texto(c, "CRTom"))));
      d->Post();
    }
  }
}

void TSQLRelReinf::AddR2020FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* d) {
  TListaRetorno b(FBarraProgresso, "Evento R-2020", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    d->Append();
    SetCamposChave(d);
    const std::string wInsc = Texto(t, "nrInscTomador");
    const std::string wDoc = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wInsc);
    const size_t wTam = wDoc.size();
    if (wDoc != wInsc && (wTam == 18 || wTam == 14)) {
      SetCamposParticipante(wDoc, d);
    } else {
      std::unique_ptr<TTERCEIROMGR> p(GetParticipante(wInsc, true));
      if (!p->IsEmpty()) {
        d->SetValue("BDCODTER", Variant(p->FN("BDCODTER").AsInteger()));
        d->SetValue("BDNOMETER", Variant(p->FN("BDNOME").AsString()));
      }
    }
    const std::string wTipo = Texto(t, "tpInscTomador");
    d->SetValue("BDTIPODOC", Variant(std::string(wTipo == "1" ? "1 - CNPJ" : wTipo == "4" ? "4 - CNO" : "")));
    PoeMoeda(d, "BDBASE", t, "vlrTotalBaseRet");
    PoeMoeda(d, "BDRETINSS", t, "vlrTotalRetPrinc");
    PoeMoeda(d, "BDRETNEFET", t, "vlrTotalNRetPrinc");
    PoeMoeda(d, "BDRETADIC", t, "vlrTotalRetAdic");
    PoeMoeda(d, "BDRETADICNEFET", t, "vlrTotalNRetAdic");
    d->Post();
  }
}

void TSQLRelReinf::AddR2040FromXML(const std::vector<TXMLX_Node*>& prLista) {
  TClientDataSet* d = FDataSetR2040;
  TListaRetorno b(FBarraProgresso, "Evento R-2040", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    d->Append();
    SetCamposChave(d);
    d->SetValue("BDCODIGORECEITA", Variant(GetCodReceitaFormatado(Texto(t, "CRRecRepAD"))));
    PoeMoeda(d, "BDVLRRET", t, "vlrCRRecRepAD");
    PoeMoeda(d, "BDVLRNRET", t, "vlrCRRecRepADSusp");
    d->Post();
  }
}

void TSQLRelReinf::AddR2050FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* d) {
  TListaRetorno b(FBarraProgresso, "Evento R-2050", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    const std::string wCodigo = Texto(t, "CRComl");
    d->Append();
    SetCamposChave(d);
    d->SetValue("BDDESCVALOR", Variant(DescricaoValor(wCodigo)));
    d->SetValue("BDCODIGORECEITA", Variant(GetCodReceitaFormatado(wCodigo)));
    PoeMoeda(d, "BDVALORNOTA", t, "vlrCRComl");
    PoeMoeda(d, "BDVLRRETNAOEFET", t, "vlrCRComlSusp");
    d->Post();
  }
}

void TSQLRelReinf::AddR2055FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* d) {
  TListaRetorno b(FBarraProgresso, "Evento R-2055", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    const std::string wCodigo = Texto(t, "CRAquis");
    d->Append();
    SetCamposChave(d);
    d->SetValue("BDDESCVALOR", Variant(DescricaoValor(wCodigo)));
    d->SetValue("BDCODIGORECEITA", Variant(GetCodReceitaFormatado(wCodigo)));
    PoeMoeda(d, "BDVLRCRAquis", t, "vlrCRAquis");
    PoeMoeda(d, "BDVLRCRAquisSusp", t, "vlrCRAquisSusp");
    d->Post();
  }
}

void TSQLRelReinf::AddR2060FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* d) {
  TListaRetorno b(FBarraProgresso, "Evento R-2060", prLista.size());
  for (const TXMLX_Node* t : prLista) {
    b.Avanca();
    d->Append();
    SetCamposChave(d);
    d->SetValue("BDCODIGORECEITA", Variant(GetCodReceitaFormatado(Texto(t, "CRCPRB"))));
    PoeMoeda(d, "BDVLR_CPRB", t, "vlrCRCPRB");
    PoeMoeda(d, "BDVLR_NAOEFETUADO", t, "vlrCRCPRBSusp");
    d->Post();
  }
}

void TSQLRelReinf::AddR3010FromXML(const TXMLX_Node* prEvento) {
  if (!prEvento) throw Exception("Evento R-3010 sem o grupo evtEspDesportivo.");
  if (FBarraProgresso) {
    FBarraProgresso->setSecondaryStatusLabel("Evento R-3010");
    FBarraProgresso->setSecondaryStatusProgress(0);
  }
  TClientDataSet* d = FDataSetR3010;
  d->Append();
  SetCamposChave(d);
  const std::string wData = Texto(Acha(prEvento, "ideEvento"), "dtApuracao");
  d->SetValue("bdDATA", Variant(Copy(wData, 9, 2) + "/" + Copy(wData, 6, 2) + "/" + Copy(wData, 1, 4)));
  const TXMLX_Node* r = Acha(prEvento, "receitaTotal");
  PoeMoeda(d, "bdVLRRECTOTAL", r, "vlrReceitaTotal");
  PoeMoeda(d, "bdVLRCONTRIB", r, "vlrCP");
  PoeMoeda(d, "bdVLRCONTRIBSUSP", r, "vlrCPSuspTotal");
  PoeMoeda(d, "bdVLRRECCLUBES", r, "vlrReceitaClubes");
  PoeMoeda(d, "bdVLRRECRETIDA", r, "vlrRetParc");
  d->Post();
}

void TSQLRelReinf::AddR4000RetornoFromXML(const TXMLX_Node* prEvento, int prCodEmp) {
  if (!prEvento) throw Exception("Retorno R-9015 sem o grupo evtRetCons.");
  if (FBarraProgresso) {
    FBarraProgresso->setSecondaryStatusLabel("Evento Totalizador R-4000");
    FBarraProgresso->setSecondaryStatusProgress(0);
  }
  wRecibo = Texto(Acha(prEvento, "infoRecEv"), "nrRecArqBase");
  wNomeEmp = FEmpresaDAO->FN("BDNOMEMP").AsString();
  wCodemp = prCodEmp;
  auto Chave = [&](TClientDataSet* d) {
    d->Append();
    d->SetValue("BDCODEMP", Variant(wCodemp));
    d->SetValue("BDNOMEEMP", Variant(wNomeEmp));
    d->SetValue("BDRECIBO", Variant(wRecibo));
    d->SetValue("BDREF", Variant(FRef5011));
    d->SetValue("BDPROTOCOLO", Variant(FProtocolo));
  };
  struct TPeriodo {
    const char* Grupo;
    const char* Nome;
    const char* Sufixo;
  };
  const TPeriodo cPeriodos[] = {{"totApurMen", "Mensal", "Men"},
                                {"totApurQui", "Quinzenal", "Qui"},
                                {"totApurDec", "Decendial", "Dec"},
                                {"totApurSem", "Semanal", "Sem"},
                                {"totApurDia", "Diário", "Dia"}};
  if (const TXMLX_Node* c = Acha(prEvento, "infoCR_CNR")) {
    if (c->GetChildByName("indExistInfo") && Texto(c, "indExistInfo") == "2") {
      Chave(FDataSetTotR4000);
      FDataSetTotR4000->SetValue("BDINDEXISTEINFO", Variant(2));
      FDataSetTotR4000->Post();
    }
    for (const TPeriodo& p : cPeriodos) {
      const std::string s = p.Sufixo;
      for (const TXMLX_Node* i : Filhos(c, p.Grupo)) {
        Chave(FDataSetTotR4000);
        FDataSetTotR4000->SetValue("BDPERIODO", Variant(std::string(p.Nome)));
        FDataSetTotR4000->SetValue("BDCR", Variant(GetCodReceitaFormatado(Texto(i, "CR" + s))));
        FDataSetTotR4000->SetValue("BDVLRCRINF", Variant(Texto(i, "vlrCR" + s + "Calc")));
        FDataSetTotR4000->SetValue("BDVLRCRDCTF", Variant(Texto(i, "vlrCR" + s + "DCTF")));
        FDataSetTotR4000->SetValue("BDNATREND", Variant(Texto(i, "natRend")));
        FDataSetTotR4000->SetValue("BDVLRCRMENSUSPINF", Variant(Texto(i, "vlrCR" + s + "SuspInf")));
        FDataSetTotR4000->Post();
      }
    }
  }
  if (const TXMLX_Node* c = Acha(prEvento, "infoTotalCR")) {
    for (const TPeriodo& p : cPeriodos) {
      const std::string s = p.Sufixo;
      for (const TXMLX_Node* i : Filhos(c, p.Grupo)) {
        Chave(FDataSetTotR4000Tot);
        FDataSetTotR4000Tot->SetValue("BDPERIODO", Variant(std::string(p.Nome)));
        FDataSetTotR4000Tot->SetValue("BDCR", Variant(GetCodReceitaFormatado(Texto(i, "CR" + s))));
        FDataSetTotR4000Tot->SetValue("BDVLRCRMDCTF", Variant(Texto(i, "vlrCR" + s + "DCTF")));
        FDataSetTotR4000Tot->SetValue("BDVLRCRSUSPDCTF", Variant(Texto(i, "vlrCR" + s + "SuspDCTF")));
        FDataSetTotR4000Tot->Post();
      }
    }
  }
}

}  // namespace escrita

namespace escrita {

namespace uSQLRelReinf_ {

// Outgoing entries MOV of the group selection (company E) in the range, with their Funrural row F,
// the indicator IND, and the eSocial classification 6 or 7 of the company at the entry's reference.
TTextoSQL FonteR2050(int prRefIni, int prRefFim, bool prSomaPositiva) {
  TTextoSQL w(" from OKA_EMP_TMOVSAI MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
              " inner join OKA_EMP_TMOVSAIFUNRURAL F on (F.BDCODEMP = MOV.BDCODEMP and F.BDCHAVE = MOV.BDCHAVE)"
              " left outer join OKA_BASE_TTABINDCOMPJ IND on (IND.BDORDEMINDCOM = F.BDORDEMINDCOM)"
              " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = MOV.BDCODTER)"
              " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = MOV.BDCODEMP)");
  w << " where" << SelecaoGrupo() << " and MOV.BDREFLAN between " << prRefIni << " and " << prRefFim
    << " and (select first 1 ES.BDCODCLATRI from HDWF_BASE_TEMPESOCIAL ES where ES.BDCODEMP = MOV.BDCODEMP and"
       " ES.BDREFEMP <= MOV.BDREFLAN order by ES.BDREFEMP desc) in (6, 7)";
  if (prSomaPositiva)
    w << " and coalesce(F.BDVLRFUNRURAL, 0) + coalesce(F.BDVLRGILRAT, 0) + coalesce(F.BDVLRSENAR, 0) > 0";
  return w;
}

// Incoming entries MOV of the group selection in the range with their Funrural row F, the acquisition
// kind AQ and the eSocial classification other than 22.
TTextoSQL FonteR2055(int prRefIni, int prRefFim) {
  TTextoSQL w(" from OKA_EMP_TMOVENT MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
              " inner join OKA_EMP_TMOVENTFUNRURAL F on (F.BDCODEMP = MOV.BDCODEMP and F.BDCHAVE = MOV.BDCHAVE)"
              " left outer join TAQUISICAO_RURAL AQ on (AQ.BDCODAQUIRUR = F.BDCODAQUIRUR)"
              " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = MOV.BDCODTER)"
              " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = MOV.BDCODEMP)");
  w << " where" << SelecaoGrupo() << " and MOV.BDREFLAN between " << prRefIni << " and " << prRefFim
    << " and coalesce((select first 1 ES.BDCODCLATRI from HDWF_BASE_TEMPESOCIAL ES where ES.BDCODEMP = MOV.BDCODEMP"
       " and ES.BDREFEMP <= MOV.BDREFLAN order by ES.BDREFEMP desc), 0) <> 22"
       " and coalesce(F.BDVLRFUNRURAL, 0) + coalesce(F.BDVLRGILRAT, 0) + coalesce(F.BDVLRFPAS, 0) > 0";
  return w;
}

constexpr const char cColunasR2055[] =
    " AQ.BDCODAQUIRUR || ' - ' || AQ.BDDESCAQUIRUR as BDDESCAQUIRUR, case when (coalesce((select first 1"
    " TR.BDCODTRIBRUR from TTERCEIRO_REF TR where TR.BDCODTER = MOV.BDCODTER order by TR.BDREFEMP desc), 2) <> 2)"
    " or coalesce(F.BDVLRFPAS, 0) = 0 then '' else 'O valor de Senar declarado por produtor pessoa física optante"
    " pela folha deverá ser recolhido por GPS avulsa, a DCTFWeb não processará este valor.' end as BDDESCRICAO,";

}  // namespace uSQLRelReinf_

namespace uSQLRelReinf_ {

// The integrated R-2050 rows (event conditions given), with the event's generation date.
TTextoSQL IntegradosR2050(const TTextoSQL& prEventos, int prRefIni, int prRefFim) {
  TTextoSQL s("select TOL.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, EVT.BDREFERENCIA as BDREF, MOV.BDDATAEMISSAO,"
              " MOV.BDNUMDOCINI, MOV.BDCODTER, MOV.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER,"
              " cast('Sim' as varchar(3)) as BDINTEGRADO, EVT.BDRECIBO,"
              " IND.BDCODINDCOM || ' - ' || IND.BDDESCRICAOINDCOM as BDDESCRICAOINDCOM, MOV.BDVALORNOTA,"
              " coalesce(F.BDVLRFUNRURAL, 0) as BDVLRFUNRURAL, coalesce(F.BDVLRGILRAT, 0) as BDVLRGILRAT,"
              " coalesce(F.BDVLRSENAR, 0) as BDVLRSENAR, MOV.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " MOV.BDCHAVE, cast(0 as numeric(18, 4)) as BDVLRRETNAOEFET,"
              " cast(EVT.BDGERADO as date) as BDDATAGERACAO"
              " from OKA_EMP_TMOVSAI MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
              " inner join OKA_EMP_TMOVSAIFUNRURAL F on (F.BDCODEMP = MOV.BDCODEMP and F.BDCHAVE = MOV.BDCHAVE)"
              " inner join TOL_OKA_REINF_EVT_SAI TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE)"
              " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT)"
              " left outer join OKA_BASE_TTABINDCOMPJ IND on (IND.BDORDEMINDCOM = F.BDORDEMINDCOM)"
              " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = MOV.BDCODTER)"
              " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = MOV.BDCODEMP) where");
  s << prEventos << " and" << SelecaoGrupo() << " and MOV.BDREFLAN between " << prRefIni << " and " << prRefFim
    << " and coalesce(F.BDVLRFUNRURAL, 0) + coalesce(F.BDVLRGILRAT, 0) + coalesce(F.BDVLRSENAR, 0) > 0"
       " and (select first 1 ES.BDCODCLATRI from HDWF_BASE_TEMPESOCIAL ES where ES.BDCODEMP = MOV.BDCODEMP and"
       " ES.BDREFEMP <= MOV.BDREFLAN order by ES.BDREFEMP desc) in (6, 7)";
  return s;
}

// The integrated R-2055 rows, with the event's generation date.
TTextoSQL IntegradosR2055(const TTextoSQL& prEventos, int prRefIni, int prRefFim) {
  TTextoSQL s("select TOL.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, EVT.BDREFERENCIA as BDREF, MOV.BDNUMDOCINI,"
              " MOV.BDDATAENTRADAENT, MOV.BDCODTER, MOV.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER,"
              " cast('Sim' as varchar(3)) as BDINTEGRADO, EVT.BDRECIBO, MOV.BDVALORNOTA,"
              " coalesce(F.BDVLRFUNRURAL, 0) as BDVLRFUNRURAL, coalesce(F.BDVLRGILRAT, 0) as BDVLRGILRAT,"
              " coalesce(F.BDVLRFPAS, 0) as BDVLRSENAR, MOV.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " MOV.BDCHAVE, cast(0 as numeric(18, 4)) as BDVLRRETNAOEFET,");
  s << TTextoSQL(cColunasR2055)
    << " cast(EVT.BDGERADO as date) as BDDATAGERACAO"
       " from OKA_EMP_TMOVENT MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
       " inner join OKA_EMP_TMOVENTFUNRURAL F on (F.BDCODEMP = MOV.BDCODEMP and F.BDCHAVE = MOV.BDCHAVE)"
       " inner join TOL_OKA_REINF_EVT_ENT TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE)"
       " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT)"
       " left outer join TAQUISICAO_RURAL AQ on (AQ.BDCODAQUIRUR = F.BDCODAQUIRUR)"
       " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = MOV.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = MOV.BDCODEMP) where"
    << prEventos << " and" << SelecaoGrupo() << " and MOV.BDREFLAN between " << prRefIni << " and " << prRefFim
    << " and coalesce(F.BDVLRFUNRURAL, 0) + coalesce(F.BDVLRGILRAT, 0) + coalesce(F.BDVLRFPAS, 0) > 0"
       " and coalesce((select first 1 ES.BDCODCLATRI from HDWF_BASE_TEMPESOCIAL ES where ES.BDCODEMP ="
       " MOV.BDCODEMP and ES.BDREFEMP <= MOV.BDREFLAN order by ES.BDREFEMP desc), 0) <> 22"
       " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  return s;
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR2050Integrado() {
  Primario("Evento R-2050");
  Secundario("Integrados");
  TTextoSQL w = IntegradosR2050(CondicaoEventos(7), RefIni(), RefFim());
  w << " order by 1, 2, MOV.BDCODTER";
  AbreECopia(w, FDataSetR2050);
}

void TSQLRelReinf::GetR2050PorRecibo() {
  Primario("Evento R-2050 por participante/recibo");
  TTextoSQL w("select X.BDDATAGERACAO, X.BDCODEMP, X.BDCODEMPFIL, X.BDREF, X.BDCGCTER, X.BDDESCRICAOINDCOM,"
              " X.BDRECIBO, X.BDINTEGRADO, sum(X.BDVALORNOTA) as BDVALORNOTA, sum(X.BDVLRFUNRURAL) as BDVLRFUNRURAL,"
              " sum(X.BDVLRGILRAT) as BDVLRGILRAT, sum(X.BDVLRSENAR) as BDVLRSENAR from (");
  w << IntegradosR2050(CondicaoEventos(7), RefIni(), RefFim())
    << ") X group by X.BDDATAGERACAO, X.BDCODEMP, X.BDCODEMPFIL, X.BDREF, X.BDCGCTER, X.BDDESCRICAOINDCOM,"
       " X.BDRECIBO, X.BDINTEGRADO";
  AbreECopia(w, FDataSetR2050PorRecibo);
}

void TSQLRelReinf::GetR2050LancNaoVinculado() {
  Primario("Evento R-2050 - Lançamentos não vinculados");
  TTextoSQL w("select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL,"
              " MOV.BDREFLAN as BDREF, MOV.BDCHAVE, MOV.BDVALORNOTA, MOV.BDDATAEMISSAO, MOV.BDNUMDOCINI,"
              " IND.BDCODINDCOM || ' - ' || IND.BDDESCRICAOINDCOM as BDDESCRICAOINDCOM, F.BDVLRFUNRURAL,"
              " F.BDVLRGILRAT, F.BDVLRSENAR");
  w << FonteR2050(RefIni(), RefFim(), true)
    << " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5) and not exists (select 1 from TOL_OKA_REINF_EVT_SAI T2"
       " where T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)";
  AbreECopia(w, FDataSetR2050LancNaoVinc);
}

void TSQLRelReinf::GetR2050NaoIntegrado() {
  Primario("Evento R-2050");
  Secundario("Não integrados");
  // As the transfers: no link, or a link to a failed event; the company and reference of the entry.
  TTextoSQL w("select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL,"
              " MOV.BDREFLAN as BDREF, MOV.BDNUMDOCINI, MOV.BDCODTER, MOV.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER,"
              " TER.BDCGCTER, cast('Não' as varchar(3)) as BDINTEGRADO, cast('' as varchar(100)) as BDRECIBO,"
              " IND.BDCODINDCOM || ' - ' || IND.BDDESCRICAOINDCOM as BDDESCRICAOINDCOM, MOV.BDVALORNOTA,"
              " F.BDVLRFUNRURAL, F.BDVLRGILRAT, F.BDVLRSENAR, MOV.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " MOV.BDCHAVE, cast(0 as numeric(18, 4)) as BDVLRRETNAOEFET");
  w << FonteR2050(RefIni(), RefFim(), true)
    // An empty value counts as 0 (the source's sum above), as for R-2055.
    << " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)"
       " and not exists (select 1 from TOL_OKA_REINF_EVT_SAI T2 inner join OKA_REINF_EVT E2 on (E2.BDCODEMP ="
       " T2.BDCODEMP and E2.BDCODEVT = T2.BDCODEVT and E2.BDCODTIPO = 7 and E2.BDCODSTATUS in (3, 6, 8)) where"
       " T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)"
       " and (not exists (select 1 from TOL_OKA_REINF_EVT_SAI T3 where T3.BDCODEMPMOV = MOV.BDCODEMP and"
       " T3.BDCHAVE = MOV.BDCHAVE) or exists (select 1 from TOL_OKA_REINF_EVT_SAI T4 inner join OKA_REINF_EVT E4 on"
       " (E4.BDCODEMP = T4.BDCODEMP and E4.BDCODEVT = T4.BDCODEVT and E4.BDCODTIPO = 7 and E4.BDCODAMB = "
    << FAmbiente << ") where T4.BDCODEMPMOV = MOV.BDCODEMP and T4.BDCHAVE = MOV.BDCHAVE))";
  AbreECopia(w, FDataSetR2050);
}

void TSQLRelReinf::GetR2055Integrado() {
  Primario("Evento R-2055");
  Secundario("Integrados");
  TTextoSQL w = IntegradosR2055(CondicaoEventos(16), RefIni(), RefFim());
  w << " order by 1, 2, MOV.BDCODTER";
  AbreECopia(w, FDataSetR2055);
}

void TSQLRelReinf::GetR2055PorRecibo() {
  Primario("Evento R-2055 por Recibo");
  TTextoSQL w("select X.BDDATAGERACAO, X.BDCODEMP, X.BDCODEMPFIL, X.BDREF, X.BDCGCTER, X.BDINTEGRADO, X.BDRECIBO,"
              " X.BDDESCAQUIRUR, sum(X.BDVALORNOTA) as BDVALORNOTA, sum(X.BDVLRFUNRURAL) as BDVLRFUNRURAL,"
              " sum(X.BDVLRGILRAT) as BDVLRGILRAT, sum(X.BDVLRSENAR) as BDVLRSENAR from (");
  w << IntegradosR2055(CondicaoEventos(16), RefIni(), RefFim())
    << ") X group by X.BDDATAGERACAO, X.BDCODEMP, X.BDCODEMPFIL, X.BDREF, X.BDCGCTER, X.BDINTEGRADO, X.BDRECIBO,"
       " X.BDDESCAQUIRUR";
  AbreECopia(w, FDataSetR2055PorRecibo);
}

void TSQLRelReinf::GetR2055LancNaoVinculado() {
  Primario("Evento R-2055 - Lançamentos não vinculados");
  TTextoSQL w("select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL,"
              " MOV.BDREFLAN as BDREF, MOV.BDCHAVE, MOV.BDVALORNOTA, MOV.BDDATAENTRADAENT, MOV.BDNUMDOCINI,"
              " AQ.BDCODAQUIRUR || ' - ' || AQ.BDDESCAQUIRUR as BDDESCAQUIRUR, F.BDVLRFUNRURAL, F.BDVLRGILRAT,"
              " F.BDVLRFPAS as BDVLRSENAR");
  w << FonteR2055(RefIni(), RefFim())
    << " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5) and not exists (select 1 from TOL_OKA_REINF_EVT_ENT T2"
       " where T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)";
  AbreECopia(w, FDataSetR2055LancNaoVinc);
}

void TSQLRelReinf::GetR2055NaoIntegrado() {
  Primario("Evento R-2055");
  Secundario("Não integrados");
  TTextoSQL w("select TOL.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, EVT.BDREFERENCIA as BDREF, MOV.BDNUMDOCINI,"
              " MOV.BDCODTER, MOV.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER,"
              " cast('Não' as varchar(3)) as BDINTEGRADO, cast('' as varchar(100)) as BDRECIBO, MOV.BDVALORNOTA,"
              " F.BDVLRFUNRURAL, F.BDVLRGILRAT, F.BDVLRFPAS as BDVLRSENAR,"
              " MOV.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP, MOV.BDCHAVE,"
              " cast(0 as numeric(18, 4)) as BDVLRRETNAOEFET,");
  w << TTextoSQL(cColunasR2055)
    << " cast(EVT.BDGERADO as date) as BDDATAGERACAO"
       " from OKA_EMP_TMOVENT MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
       " inner join OKA_EMP_TMOVENTFUNRURAL F on (F.BDCODEMP = MOV.BDCODEMP and F.BDCHAVE = MOV.BDCHAVE)"
       " inner join TOL_OKA_REINF_EVT_ENT TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE)"
       " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
       " EVT.BDCODTIPO = 16 and EVT.BDCODAMB = "
    << FAmbiente
    << " and EVT.BDCODSTATUS not in (3, 6, 8))"
       " left outer join TAQUISICAO_RURAL AQ on (AQ.BDCODAQUIRUR = F.BDCODAQUIRUR)"
       " left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = MOV.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = MOV.BDCODEMP) where"
    << SelecaoGrupo() << " and MOV.BDREFLAN between " << RefIni() << " and " << RefFim()
    // A value left empty counts as 0, as on the other sides: an entry whose import wrote no RAT would
    // otherwise be listed nowhere while its event waits.
    << " and coalesce(F.BDVLRFUNRURAL, 0) + coalesce(F.BDVLRGILRAT, 0) + coalesce(F.BDVLRFPAS, 0) > 0"
       " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  AbreECopia(w, FDataSetR2055);
}

namespace uSQLRelReinf_ {

// The columns of a sports show D (company E, competition C, home and visiting teams M and V) and the
// link TOL / event EVT; the show's tickets and its other revenues are summed.
constexpr const char cColunasR3010[] =
    " D.BDCODEMP || ' - ' || EMP.BDNOMEMP as bdNOMEMP, D.BDCODEMP as BDCODEMPFIL, D.BDCHAVE as bdCHAVE,"
    " D.BDREFLAN as bdREF, D.BDBOLETIM as bdBOLETIM, D.BDDATAEVENTO as bdDATAEVENTO, D.BDVLRCONTRIB as bdVLRCONTRIB,"
    " D.BDVLRRECTOTAL as bdVLRRECTOTAL, D.BDCODCOMP as bdCODCOMP,"
    " substring(cast(D.BDCODCOMP as varchar(20)) from 1 for 15) || ' - ' || C.BDDESCRICAO as bdCODCOMPDESC,"
    " D.BDMANDANTE as bdMANDANTE, substring(D.BDMANDANTE || ' - ' || M.BDNOME from 1 for 17) as bdNOMEMAN,"
    " D.BDVISITANTE as bdVISITANTE, substring(D.BDVISITANTE || ' - ' || V.BDNOME from 1 for 17) as bdNOMEVIS,"
    " (select sum(I.BDVALORTOTAL) from OKA_EMP_TESPETACULODESPINGRESSO I where I.BDCODEMP = D.BDCODEMP and"
    " I.BDCHAVE = D.BDCHAVE and I.BDCODEMP in (select BDCODEMP from TMP_EMPRESAS_SELECT)) as bdVLRTOTALITENS,"
    " (select sum(R.BDVALOR) from OKA_EMP_TESPETACULODESPRECEITAS R where R.BDCODEMP = D.BDCODEMP and"
    " R.BDCHAVE = D.BDCHAVE and R.BDCODEMP in (select BDCODEMP from TMP_EMPRESAS_SELECT)) as bdVLROUTRECEITAS,";

constexpr const char cJuncoesR3010[] =
    " left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = D.BDCODEMP)"
    " left outer join VW_TTERCEIRO_SIMPLES M on (M.BDCODTER = D.BDMANDANTE)"
    " left outer join VW_TTERCEIRO_SIMPLES V on (V.BDCODTER = D.BDVISITANTE)";

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR3010Integrado() {
  Primario("Evento R-3010");
  Secundario("Integrados");
  TTextoSQL w("select TOL.BDCODEMP as bdCODEMP,");
  w << TTextoSQL(cColunasR3010)
    << " EVT.BDRECIBO as bdRECIBO, cast('Sim' as varchar(3)) as bdINTEGRADO from OKA_REINF_EVT EVT"
       " inner join TOL_OKA_REINF_EVT_ESPDESP TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT)"
       " inner join OKA_EMP_TESPETACULODESPORTIVO D on (D.BDCODEMP = TOL.BDCODEMPESP and D.BDCHAVE = TOL.BDCHAVE)"
       " inner join OKA_BASE_TTIPOCOMPETICAO C on (C.BDCODCOMP = D.BDCODCOMP)"
    << TTextoSQL(cJuncoesR3010) << " where" << CondicaoEventos(12);
  AbreECopia(w, FDataSetR3010);
}

void TSQLRelReinf::GetR3010NaoIntegrado() {
  Primario("Evento R-3010");
  Secundario("Não integrados");
  // A show without a link is reported under its head office, or itself.
  TTextoSQL w("select coalesce(TOL.BDCODEMP, E.BDCODMATRIZ, E.BDCODEMP) as bdCODEMP,");
  w << TTextoSQL(cColunasR3010)
    << " EVT.BDRECIBO as bdRECIBO, cast('Não' as varchar(3)) as bdINTEGRADO from OKA_EMP_TESPETACULODESPORTIVO D"
       " inner join TEMPRESAS E on (E.BDCODEMP = D.BDCODEMP)"
       " left outer join TOL_OKA_REINF_EVT_ESPDESP TOL on (TOL.BDCODEMPESP = D.BDCODEMP and TOL.BDCHAVE = D.BDCHAVE)"
       " left outer join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
       " EVT.BDCODTIPO = 12 and EVT.BDCODAMB = "
    << FAmbiente << ") left outer join OKA_BASE_TTIPOCOMPETICAO C on (C.BDCODCOMP = D.BDCODCOMP)"
    << TTextoSQL(cJuncoesR3010) << " where " << Empresas("D.BDCODEMP") << " and D.BDREFLAN between " << RefIni()
    << " and " << RefFim()
    << " and (TOL.BDCODEVT is null or (EVT.BDCODEVT is not null and EVT.BDCODSTATUS not in (3, 6, 8)))";
  AbreECopia(w, FDataSetR3010);
}

// ---- the R-4000 family: common routines ----

std::string TSQLRelReinf::GetSqlEmpresasSelecionadas() { return cEmpresasSelecionadas; }

namespace uSQLRelReinf_ {

// The monthly rows (company, key, month, participant, last day, income, tax, nature) of the income
// statements of the selected companies in the months prRefIni to prRefFim; the income is BDVALORNOTA
// or BDVLRCONTAB.
TTextoSQL MesesDirf(int prRefIni, int prRefFim, bool prComoValorNota) {
  TTextoSQL w("select distinct M.BDCODEMP, M.BDCHAVE, M.BDREFLAN, M.BDCODTER, M.BDDATAEMISSAO, M.");
  w << (prComoValorNota ? TTextoSQL("BDVALORNOTA") : TTextoSQL("BDVLRCONTAB")) << ", M.BDVLRRET, M.BDNATREND from (";
  for (int m = 1; m <= 12; ++m) {
    char wMes[3] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), 0};
    if (m > 1) w << " union all ";
    w << "select D.BDCODEMP, D.BDCHAVE, D.BDANO * 100 + " << m << " as BDREFLAN, D.BDCODTER, cast(D.BDANO || '-' || ";
    w.Literal(wMes) << " || '-' || (select U.ULTDIA from ULTIMO_DIA_MES(" << m << ", D.BDANO) U) as date) as"
                       " BDDATAEMISSAO, D.";
    w.Identificador(std::string("BDREND") + wMes) << " as ";
    w << (prComoValorNota ? TTextoSQL("BDVALORNOTA") : TTextoSQL("BDVLRCONTAB")) << ", D.";
    w.Identificador(std::string("BDIMP") + wMes)
        << " as BDVLRRET, D.BDNATREND from OKA_EMP_TMOVDECRENDDIRF D where D.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas);
  }
  w << ") M where M.BDREFLAN between " << prRefIni << " and " << prRefFim;
  return w;
}

}  // namespace uSQLRelReinf_

TTextoSQL TSQLRelReinf::GetSQLDirfNaoIntegrado() const {
  TTextoSQL w("select S.BDCODEMP, S.BDCHAVE, S.BDREFLAN, S.BDCODTER, S.BDDATAEMISSAO, S.BDVALORNOTA, S.BDVLRRET,"
              " S.BDNATREND, E.BDCODMATRIZ, TOL.BDCODEMP as BDCODEMPEVT, TOL.BDCODEVT from (");
  w << MesesDirf(RefIni(), RefFim(), true)
    << ") S inner join TEMPRESAS E on (E.BDCODEMP = S.BDCODEMP)"
       " left outer join TOL_OKA_REINF_EVT_DIRF TOL on (TOL.BDCODEMPMOV = S.BDCODEMP and TOL.BDCHAVE = S.BDCHAVE)";
  return w;
}

void TSQLRelReinf::SetSQLDirfIntegrado(TTextoSQL& prSQL) const {
  prSQL << " inner join (" << MesesDirf(RefIni(), RefFim(), false)
        << ") DIRF on (DIRF.BDCODEMP = TOL.BDCODEMPMOV and DIRF.BDCHAVE = TOL.BDCHAVE)";
}

void TSQLRelReinf::SetaCamposValidacao(TDAOFactory* prConsulta, const std::string& prCodigo) {
  const bool w4020 = prCodigo == "4020";
  FAjustesDe = prConsulta;
  FAjustes.assign(static_cast<size_t>(prConsulta->RecordCount()), 0);
  auto Txt = [prConsulta](const char* prCampo) {
    TField* f = prConsulta->FindField(prCampo);
    return f ? f->AsString() : std::string();
  };
  // The keys of the last row kept (a row left out steps back onto it).
  std::string wCurta, wLonga, wNatIR;
  size_t i = 0;
  for (prConsulta->First(); !prConsulta->Eof(); prConsulta->Next(), ++i) {
    const std::string wCurtaLinha = Txt("BDCODEMP") + "|" + Txt("BDCHAVE") + "|" + Txt("BDMOVIMENTO") + "|" +
                                    Txt("BDNATRENDIRRF");
    const std::string wLongaLinha = Txt("BDCODEMP") + "|" + Txt("BDCHAVE") + "|" + Txt("BDMOVIMENTO") + "|" +
                                    Txt("BDNATRENDPIS") + "|" + Txt("BDNATRENDCOFINS") + "|" + Txt("BDNATRENDCSLL") +
                                    "|" + Txt("BDDATAEMISSAO");
    // A quota and a dependant's health plan are rows of their own, never repeats of the row before.
    const std::string wMovimento = LowerCase(Txt("BDMOVIMENTO"));
    const bool wLucros = wMovimento == "distribuição de lucros" || wMovimento == "plano de saude";
    if (!wLucros && w4020 && wLongaLinha == wLonga) {
      if (Txt("BDNATRENDIRRF") != wNatIR) {
        FAjustes[i] = 2;
      } else {
        FAjustes[i] = 1;
        continue;
      }
    } else if (!wLucros && !w4020 && wCurtaLinha == wCurta) {
      FAjustes[i] = 1;
      continue;
    }
    wCurta = wCurtaLinha;
    if (w4020) {
      wNatIR = Txt("BDNATRENDIRRF");
      wLonga = wLongaLinha;
    }
  }
}

void TSQLRelReinf::VerificaDupSoc(TDAOFactory* prConsulta) {
  FAjustesDe = prConsulta;
  FAjustes.assign(static_cast<size_t>(prConsulta->RecordCount()), 0);
  std::string wRecibo;
  bool wPrimeira = true;
  size_t i = 0;
  for (prConsulta->First(); !prConsulta->Eof(); prConsulta->Next(), ++i) {
    const std::string r = prConsulta->FN("BDRECIBO").AsString();
    if (!wPrimeira && r == wRecibo && prConsulta->FN("BDVALORNOTA").AsCurrency() == Currency()) FAjustes[i] = 1;
    wRecibo = r;
    wPrimeira = false;
  }
}

int TSQLRelReinf::TipoApuracao(const char* prCampo) {
  if (!FDaoEmpresas->Active() || FDaoEmpresas->IsEmpty()) return 0;
  TField* f = FDaoEmpresas->FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// ---- R-4040 ----

namespace uSQLRelReinf_ {

// The columns of a payment B with its nature N, process P and company EMP (event EVT's receipt and
// reference); prIntegrado gives "Sim" or "Não".
TTextoSQL ColunasR4040(bool prIntegrado) {
  TTextoSQL w("select TOL.BDCODEMP, EVT.BDREFERENCIA as BDREF, B.BDCODEMP as BDCODEMPFIL, B.BDDATAPAGTO, B.BDCHAVE,"
              " B.BDCODNATREND, B.BDDATAESCCONT, B.BDVLRPAGTO, B.BDBASEIRRF, B.BDDALIQIRRF as BDALIQIRRF,"
              " B.BDVLRIRRF, B.BDDESCCOMP, B.BDVLRIRRFINF, B.BDVLRDEPJUD, N.BDCODNATRENDDESC, EVT.BDRECIBO,"
              " B.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP, cast('' as varchar(9)) as BDMOVIMENTO, cast(");
  w.Literal(prIntegrado ? "Sim" : "Não")
      << " as varchar(10)) as BDINTEGRADO, coalesce(P.BDNROPROCESSO, '') as BDNROPROCESSO";
  return w;
}

constexpr const char cJuncoesR4040[] =
    " inner join OKA_BASE_TNATREND N on (N.BDCODNATREND = B.BDCODNATREND)"
    " left outer join TPROCESSO_JUDADM P on (P.BDCODEMP = B.BDCODEMP and P.BDCODPROCESSO = B.BDCODPROCESSO)"
    " left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = B.BDCODEMP)";

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetDadosR4040() {
  if (LadoIntegrado()) GetR4040Integrado();
  if (LadoNaoIntegrado()) GetR4040NaoIntegrado();
}

void TSQLRelReinf::GetR4040Integrado() {
  Primario("Evento R-4040");
  Secundario("Integrados");
  TTextoSQL w = ColunasR4040(true);
  w << " from OKA_REINF_EVT EVT"
       " inner join TOL_OKA_REINF_EVT_BENEF TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT)"
       " inner join OKA_EMP_TBENEFNAOENCONTRADO B on (B.BDCODEMP = TOL.BDCODEMPBENEF and B.BDCHAVE = TOL.BDCHAVE)"
    << TTextoSQL(cJuncoesR4040) << " where" << CondicaoEventos(23)
    << " order by B.BDCODEMP, B.BDCODNATREND, B.BDDATAPAGTO";
  AbreECopia(w, FDataSetR4040);
}

void TSQLRelReinf::GetR4040NaoIntegrado() {
  Primario("Evento R-4040");
  Secundario("Não Integrados");
  TTextoSQL w = ColunasR4040(false);
  w << " from OKA_EMP_TBENEFNAOENCONTRADO B"
       " inner join TOL_OKA_REINF_EVT_BENEF TOL on (TOL.BDCODEMPBENEF = B.BDCODEMP and TOL.BDCHAVE = B.BDCHAVE)"
       " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
       " EVT.BDCODTIPO = 23 and EVT.BDCODAMB = "
    << FAmbiente << " and EVT.BDCODSTATUS not in (3, 6, 8))" << TTextoSQL(cJuncoesR4040) << " where "
    << Empresas("B.BDCODEMP") << " and B.BDDATAPAGTO between ";
  w.Data(EncodeDate(YearOf(FDataInicial), MonthOf(FDataInicial), 1)) << " and ";
  w.Data(EndOfTheMonth(FDataFinal)) << " order by B.BDCODEMP, B.BDCODNATREND, B.BDDATAPAGTO";
  AbreECopia(w, FDataSetR4040);
}

// ---- R-4080 ----

namespace uSQLRelReinf_ {

// One document family of the R-4000 sections: its header MOV, withholding row RET, installments and their
// settlements, link table, kind code and texts of its columns.
struct TFonteR4080 {
  int Tipo;  // 1 service, 2 incoming, 3 exit, 4 other document
  TTextoSQL Mov, Ret, Par, Pgto, Tol;
  TTextoSQL Movimento;
  TTextoSQL NumDoc, Data, Valor;  // MOV's document number, date and value
};

TFonteR4080 FonteR4080(int prTipo) {
  if (prTipo == 1)
    return {1, TTextoSQL("OKA_EMP_TMOVSER"), TTextoSQL("OKA_EMP_TMOVSERRET"), TTextoSQL("OKA_EMP_TMOVSERPAR"),
            TTextoSQL("OKA_EMP_TMOVSERPARPGTO"), TTextoSQL("TOL_OKA_REINF_EVT_SER"), TTextoSQL("'Serviço'"),
            TTextoSQL("MOV.BDNUMDOCINI"), TTextoSQL("MOV.BDDATAEMISSAO"), TTextoSQL("I.BDVLRCONTAB")};
  if (prTipo == 3)
    return {3, TTextoSQL("OKA_EMP_TMOVSAI"), TTextoSQL("OKA_EMP_TMOVSAIRET"), TTextoSQL("OKA_EMP_TMOVSAIPAR"),
            TTextoSQL("OKA_EMP_TMOVSAIPARPGTO"), TTextoSQL("TOL_OKA_REINF_EVT_SAI"), TTextoSQL("'Saida'"),
            TTextoSQL("MOV.BDNUMDOCINI"), TTextoSQL("MOV.BDDATAEMISSAO"), TTextoSQL("MOV.BDVALORNOTA")};
  if (prTipo == 2)
    return {2, TTextoSQL("OKA_EMP_TMOVENT"), TTextoSQL("OKA_EMP_TMOVENTRET"), TTextoSQL("OKA_EMP_TMOVENTPAR"),
            TTextoSQL("OKA_EMP_TMOVENTPARPGTO"), TTextoSQL("TOL_OKA_REINF_EVT_ENT"), TTextoSQL("'Entrada'"),
            TTextoSQL("MOV.BDNUMDOCINI"), TTextoSQL("MOV.BDDATAEMISSAO"), TTextoSQL("MOV.BDVALORNOTA")};
  return {4, TTextoSQL("OKA_EMP_TMOVDEMAISDOC_F100"), TTextoSQL("OKA_EMP_TMOVDEMRET"), TTextoSQL("OKA_EMP_TMOVF100PAR"),
          TTextoSQL("OKA_EMP_TMOVF100PARPGTO"), TTextoSQL("TOL_OKA_REINF_EVT_DEMAISDOC"),
          TTextoSQL("'Demais Documentos'"), TTextoSQL("MOV.BDNUMDOC"), TTextoSQL("MOV.BDDT_OPER"),
          TTextoSQL("MOV.BDVL_OPER")};
}

// The cash-basis columns and joins of a row of IRRF prIR over the base value prValor: installments
// PAR and their settlements PG of kind 1 (inner or left outer), the date of the settlement, the value
// prorated by settlement / installment / number of installments (0 for an installment of value 0),
// and the IRRF prorated by the settlement's IRRF over the installment's (taken as 1 when 0).
struct TCaixa {
  TTextoSQL Data, Valor, IR;  // expressions, without their names
  TTextoSQL Colunas, Juncoes, Mes;
};

// After the company and participant, the rows of one entry and nature come together, so that the
// repeat check always meets them one after the other and two runs list the same rows.
constexpr const char cDesempateR4080[] =
    ", X.BDCODEMPFIL, X.BDCHAVE, X.BDMOVIMENTO, X.BDNATRENDIRRF, X.BDDATAEMISSAO, X.BDVALORNOTA";
constexpr const char cDesempateR4010[] = ", X.BDRECIBO, X.BDCODEMPFIL, X.BDCHAVE, X.BDNATRENDIRRF, X.BDDATAEMISSAO";
constexpr const char cDesempateR4010Lan[] = ", X.BDCODEMPFIL, X.BDCHAVE, X.BDTIPLAN, X.BDNATRENDIRRF";
constexpr const char cDesempateR4020[] =
    ", X.BDCODEMPFIL, X.BDCHAVE, X.BDMOVIMENTO, X.BDNATRENDPIS, X.BDNATRENDCOFINS, X.BDNATRENDCSLL, X.BDDATAEMISSAO,"
    " X.BDNATRENDIRRF";
constexpr const char cDesempateR4020Lan[] =
    ", X.BDCODEMPFIL, X.BDCHAVE, X.BDTIPLAN, X.BDNATRENDPIS, X.BDNATRENDCOFINS, X.BDNATRENDCSLL, X.BDDATAEMISSAO,"
    " X.BDNATRENDIRRF";
constexpr const char cDesempateR4080Lan[] =
    ", X.BDCODEMPFIL, X.BDCHAVE, X.BDTIPLAN, X.BDNATRENDIRRF, X.BDDATAEMISSAO, X.BDVALORNOTA";

// The service date of the header MOV: TVerificaoDataServico::GetSQLCampoDataServico("MOV"), as program text.
constexpr const char cDataServicoMOV[] =
    "IIF(MOV.BDTIPLAN = 1 AND (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG) IS NOT NULL AND (MOV.BDDATAEMISSAO"
    " IS NULL OR MOV.BDDATAEMISSAO >= (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG)), MOV.BDDT_EXE_SERV,"
    " MOV.BDDATAEMISSAO)";

TCaixa Caixa(const TFonteR4080& f, const TTextoSQL& prValor, const TTextoSQL& prIR, bool prInterno,
             const TTextoSQL& prValorInteiro = TTextoSQL()) {
  TTextoSQL wN(" coalesce((select nullif(max(P2.BDPARCELAPAR), 0) from ");
  wN << f.Par << " P2 where P2.BDCODEMP = MOV.BDCODEMP and P2.BDCHAVE = MOV.BDCHAVE), 1)";
  TCaixa c;
  c.Data << " PGT.BDDATAPGTOPAR";
  c.Valor << " case when coalesce(MOV.BDCONDPGTO, 0) <> 1 then " << (prValorInteiro.Vazio() ? prValor : prValorInteiro)
          << " when coalesce(PAR.BDVALORPAR, 0) = 0 then 0 else cast(cast(PGT.BDVALORPGTOPAR as double precision) /"
             " PAR.BDVALORPAR * "
          << prValor << " / " << wN << " as numeric(18, 4)) end";
  c.IR << " cast(cast(" << prIR
       << " as double precision) / iif(coalesce(PAR.BDVALORRETIRRF, 0) = 0, 1, PAR.BDVALORRETIRRF) *"
          " PGT.BDVALORRETIRRF / "
       << wN << " as numeric(18, 4))";
  c.Colunas << c.Data << " as BDDATAEMISSAO," << c.Valor << " as BDVALORNOTA," << c.IR << " as BDVLRIR";
  c.Juncoes << (prInterno ? TTextoSQL(" inner join ") : TTextoSQL(" left outer join ")) << f.Par
            << " PAR on (PAR.BDCODEMP = MOV.BDCODEMP and PAR.BDCHAVE = MOV.BDCHAVE)"
            << (prInterno ? TTextoSQL(" inner join ") : TTextoSQL(" left outer join ")) << f.Pgto
            << " PGT on (PGT.BDCODEMP = PAR.BDCODEMP and PGT.BDCHAVE = PAR.BDCHAVE and PGT.BDORDEMPAR = PAR.BDORDEMPAR"
               " and PGT.BDCODTIPOBAIXA = 1)";
  c.Mes << " (coalesce(MOV.BDCONDPGTO, 0) <> 1 or PGT.BDCODPGTOPAR is not null) and case when"
           " coalesce(MOV.BDCONDPGTO, 0) <> 1 then MOV.BDREFLAN else extract(year from PGT.BDDATAPGTOPAR) * 100 +"
           " extract(month from PGT.BDDATAPGTOPAR) end";
  return c;
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetDadosR4080() {
  if (LadoIntegrado()) GetR4080Integrado();
  if (LadoNaoIntegrado()) GetR4080NaoIntegrado();
}

void TSQLRelReinf::GetR4080Integrado() {
  Primario("Evento R-4080");
  Secundario("Integrados");
  const bool wCaixa = TipoApuracao("BDTIPOAPURACAORETIR") == 1;
  auto Parte = [&](int prTipo) {
    const TFonteR4080 f = FonteR4080(prTipo);
    const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR");
    TTextoSQL w(" select TOL.BDCODEMP, EVT.BDREFERENCIA as BDREF, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,"
                " MOV.BDCODTER, cast(");
    w << f.Movimento << " as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, "
      << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF")) << " as BDNATRENDIRRF, "
      << f.NumDoc << " as BDNUMDOCINI,";
    const TCaixa c = Caixa(f, prTipo == 1 ? f.Valor : f.Valor, wIR, prTipo != 3);
    if (wCaixa)
      w << c.Colunas;
    else
      w << " " << f.Data << " as BDDATAEMISSAO, "
        << (prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : f.Valor) << " as BDVALORNOTA, " << wIR << " as BDVLRIR";
    w << " from OKA_REINF_EVT EVT inner join " << f.Tol
      << " TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT) inner join " << f.Mov
      << " MOV on (MOV.BDCODEMP = TOL.BDCODEMPMOV and MOV.BDCHAVE = TOL.BDCHAVE"
      << (prTipo == 1 ? TTextoSQL(" and MOV.BDTIPLAN <> 1") : TTextoSQL("")) << ") inner join " << f.Ret
      << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE)";
    if (prTipo == 1)
      w << " inner join OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)";
    if (wCaixa) w << c.Juncoes;
    w << " where" << CondicaoEventos(19) << " and";
    if (wCaixa)
      w << c.Mes;
    else
      w << " MOV.BDREFLAN";
    w << " between " << RefIni() << " and " << RefFim();
    return w;
  };
  TTextoSQL w("select X.BDCODEMP, X.BDREF, X.BDCODEMPFIL, X.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " X.BDCHAVE, X.BDCODTER, X.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER, X.BDMOVIMENTO,"
              " X.BDRECIBO, X.BDNATRENDIRRF, N.BDCODNATRENDDESC as BDDescRendIRRF, X.BDVLRIR, X.BDNUMDOCINI,"
              " X.BDDATAEMISSAO, X.BDVALORNOTA, cast('Sim' as varchar(3)) as BDINTEGRADO,"
              " cast(0 as numeric(18, 4)) as BDVLRSUSPENSO from (");
  w << Parte(1) << " union all " << Parte(3) << " union all " << Parte(4)
    << " union all select TOL.BDCODEMP, DIRF.BDREFLAN as BDREF, DIRF.BDCODEMP as BDCODEMPFIL, DIRF.BDCHAVE,"
       " DIRF.BDCODTER, cast('Rendimento - Dirf' as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO,"
       " DIRF.BDNATREND as BDNATRENDIRRF, cast(null as varchar(60)) as BDNUMDOCINI, DIRF.BDDATAEMISSAO,"
       " DIRF.BDVLRCONTAB as BDVALORNOTA, DIRF.BDVLRRET as BDVLRIR from OKA_REINF_EVT EVT"
       " inner join TOL_OKA_REINF_EVT_DIRF TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT)";
  SetSQLDirfIntegrado(w);
  w << " where" << CondicaoEventos(19)
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMP)"
       " left outer join OKA_BASE_TNATREND N on (N.BDCODNATREND = X.BDNATRENDIRRF) order by X.BDCODEMP, X.BDCODTER"
    << TTextoSQL(cDesempateR4080);
  FConsulta->CommandText(w.Texto(), eaOpen);
  SetaCamposValidacao(FConsulta, "4080");
  PreencherCDSAutomaticamente(FDataSetR4080, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::GetR4080NaoIntegrado() {
  Primario("Evento R-4080");
  Secundario("Não integrados");
  const bool wCaixa = TipoApuracao("BDTIPOAPURACAORETIR") == 1;
  auto Evento = [this](const TTextoSQL& prTol) {
    TTextoSQL w(" inner join ");
    w << prTol
      << " TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE) inner join OKA_REINF_EVT EVT on"
         " (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and EVT.BDCODTIPO = 19 and EVT.BDCODAMB = "
      << FAmbiente << " and EVT.BDREFERENCIA between " << RefIni() << " and " << RefFim()
      << " and EVT.BDCODSTATUS not in (3, 6, 8))";
    return w;
  };
  auto Parte = [&](int prTipo) {
    const TFonteR4080 f = FonteR4080(prTipo);
    const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR");
    TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,"
                " MOV.BDCODTER, ");
    w << prTipo << " as BDTIPLAN, " << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF"))
      << " as BDNATRENDIRRF, " << f.NumDoc << " as BDNUMDOCINI,";
    const TCaixa c = Caixa(f, f.Valor, wIR, prTipo != 4);
    if (wCaixa)
      w << c.Colunas;
    else
      w << " " << (prTipo == 1 ? TTextoSQL(cDataServicoMOV) : f.Data) << " as BDDATAEMISSAO, " << f.Valor
        << " as BDVALORNOTA, " << wIR << " as BDVLRIR";
    w << " from " << f.Mov << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)" << Evento(f.Tol);
    if (prTipo == 1)
      w << " inner join (select I0.BDCODEMP, I0.BDCHAVE, I0.BDNATRENDIR, I0.BDORDEM, sum(I0.BDVLRCONTAB) as"
           " BDVLRCONTAB, sum(I0.BDVLRIRSER) as BDVLRIRSER from OKA_EMP_TMOVSERITENS I0 where I0.BDNATRENDIR is not"
           " null and I0.BDBCIRSER > 0 group by I0.BDCODEMP, I0.BDCHAVE, I0.BDNATRENDIR, I0.BDORDEM) I on"
           " (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)";
    else
      w << " inner join " << f.Ret
        << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE and RET.BDNATRENDIRRF is not null"
           " and RET.BDVLRIR > 0)";
    if (wCaixa) w << c.Juncoes;
    w << " where" << SelecaoMatriz();
    if (prTipo == 4)
      w << " and MOV.BDVL_OPER > 0 and MOV.BDIND_OPER in (2, 3)";
    else
      w << " and MOV.BDVALORNOTA > 0";
    w << " and";
    if (wCaixa)
      w << c.Mes;
    else
      w << " MOV.BDREFLAN";
    w << " between " << RefIni() << " and " << RefFim();
    return w;
  };
  TTextoSQL w("select X.BDCODEMP, cast((select D.BDDATA from SP_PARSE_DATE(X.BDDATAEMISSAO, 'YYYYMM') D) as integer)"
              " as BDREF, X.BDCODEMPFIL, X.BDCODEMPFIL || ' - ' || EMP.BDNOMEMP as BDNOMEMP, X.BDCHAVE, TER.BDCODTER,"
              " X.BDCODTER || ' - ' || TER.BDNOME as BDNOMETER, TER.BDCGCTER, case X.BDTIPLAN when 1 then 'Serviço'"
              " when 3 then 'Saida' when 4 then 'Demais Documentos' when 5 then 'Rendimento - Dirf' else '' end as"
              " BDMOVIMENTO, cast('' as varchar(100)) as BDRECIBO, cast(X.BDNATRENDIRRF as integer) as BDNATRENDIRRF,"
              " N.BDCODNATRENDDESC as BDDescRendIRRF, X.BDVLRIR, X.BDNUMDOCINI, X.BDDATAEMISSAO, X.BDVALORNOTA,"
              " cast('Não' as varchar(3)) as BDINTEGRADO, cast(0 as numeric(18, 4)) as BDVLRSUSPENSO, X.BDTIPLAN"
              " from (");
  w << Parte(1) << " union all " << Parte(3) << " union all " << Parte(4)
    << " union all select coalesce(S.BDCODMATRIZ, S.BDCODEMP) as BDCODEMP, S.BDCODEMP as BDCODEMPFIL, S.BDCHAVE,"
       " S.BDCODTER, 5 as BDTIPLAN, S.BDNATREND as BDNATRENDIRRF, cast(null as varchar(60)) as BDNUMDOCINI,"
       " S.BDDATAEMISSAO, S.BDVALORNOTA, S.BDVLRRET as BDVLRIR from ("
    << GetSQLDirfNaoIntegrado()
    << " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
       " EVT.BDCODTIPO = 19 and EVT.BDCODAMB = "
    << FAmbiente << ") where EVT.BDCODSTATUS not in (3, 6, 8)) S inner join TEMPRESAS E on (E.BDCODEMP = S.BDCODEMP)"
    << " where" << SelecaoMatriz() << " and S.BDVALORNOTA > 0 and S.BDREFLAN between " << RefIni() << " and "
    << RefFim()
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMPFIL)"
       " left outer join OKA_BASE_TNATREND N on (N.BDCODNATREND = X.BDNATRENDIRRF) order by X.BDCODEMP, TER.BDCODTER"
    << TTextoSQL(cDesempateR4080Lan);
  FConsulta->CommandText(w.Texto(), eaOpen);
  SetaCamposValidacao(FConsulta, "4080");
  PreencherCDSAutomaticamente(FDataSetR4080, FConsulta);
  FConsulta->EmptyDataSetDao();
}

// ---- R-4010 ----

void TSQLRelReinf::GetDadosR4010() {
  if (LadoIntegrado()) {
    GetR4010Integrado();
    if (FImprimirLancNaoVinc) GetR4010LancNaoVinculado();
  }
  if (LadoNaoIntegrado()) GetR4010NaoIntegrado();
}

namespace uSQLRelReinf_ {

// The first item's observation of an entry: of the service items for services, else of the incoming
// items (other documents have no items of their own).
TTextoSQL ObservacaoR4010(int prTipo) {
  TTextoSQL w(" (select first 1 I2.BDOBSERVACAO from ");
  w << (prTipo == 1 ? TTextoSQL("OKA_EMP_TMOVSERITENS") : TTextoSQL("OKA_EMP_TMOVENTITENS"))
    << " I2 where I2.BDCODEMP = MOV.BDCODEMP and I2.BDCHAVE = MOV.BDCHAVE order by I2.BDORDEM)";
  return w;
}

// The reference of a quota's payment date (alias P): the quarter after it (payments of January to
// March give April, ..., of October to December the next January); prSemData without a date.
TTextoSQL RefTrimestreCota(int prSemData) {
  TTextoSQL w(" case when P.BDDATAPAGTO is null then ");
  w << prSemData
    << " when extract(month from P.BDDATAPAGTO) <= 3 then extract(year from P.BDDATAPAGTO) * 100 + 4"
       " when extract(month from P.BDDATAPAGTO) <= 6 then extract(year from P.BDDATAPAGTO) * 100 + 7"
       " when extract(month from P.BDDATAPAGTO) <= 9 then extract(year from P.BDDATAPAGTO) * 100 + 10"
       " else (extract(year from P.BDDATAPAGTO) + 1) * 100 + 1 end";
  return w;
}

// The date of a quota row (quota C, payment P): the payment's, else the last day of the quota's
// month, else prFalta.
TTextoSQL DataCota(TDateTime prFalta) {
  TTextoSQL w(" coalesce(P.BDDATAPAGTO, iif(C.BDREFCOTA > 0, cast(cast(C.BDREFCOTA / 100 as varchar(4)) || '-' ||"
              " lpad(mod(C.BDREFCOTA, 100), 2, '0') || '-' || (select U.ULTDIA from ULTIMO_DIA_MES(mod(C.BDREFCOTA,"
              " 100), C.BDREFCOTA / 100) U) as date), cast(");
  w.Data(prFalta) << " as date)))";
  return w;
}

// The partners P of the selected companies with their quotas C of the period and the quotas'
// payments P, and the quota links TOL with their event EVT of kind prTipo in the environment for the
// quota's month (prCondicaoEvento adds the event's status).
TTextoSQL FonteCotas(int prRefIni, int prRefFim, int prAmbiente, const TTextoSQL& prCondicaoEvento, int prTipo = 17) {
  TTextoSQL w(" from EMPRESAS_TSOC S inner join EMPRESAS_TSOCCOTAS C on (C.BDCODEMP = S.BDCODEMP and C.BDCODSOC ="
              " S.BDCODSOC and coalesce(C.BDCOMPENVIO, C.BDREFCOTA) between ");
  w << prRefIni << " and " << prRefFim
    << ") left outer join EMPRESAS_TSOCCOTAS_PGTO P on (P.BDCODEMP = C.BDCODEMP and P.BDCODSOC = C.BDCODSOC and"
       " P.BDREFCOTA = C.BDREFCOTA) inner join TOL_OKA_REINF_EVT_SOC TOL on (TOL.BDCODEMPMOV = C.BDCODEMP and"
       " TOL.BCHAVE = S.BDCODSOC and TOL.BDREFERENCIA = C.BDREFCOTA) inner join OKA_REINF_EVT EVT on"
       " (EVT.BDCODEMP = TOL.BDCODEMPMOV and EVT.BDCODEVT = TOL.BDCODEVT and EVT.BDCODTIPO = "
    << prTipo << " and EVT.BDREFERENCIA = coalesce(C.BDCOMPENVIO, C.BDREFCOTA) and EVT.BDCODAMB = " << prAmbiente
    << prCondicaoEvento << ") where S.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas);
  return w;
}

// The dependants' amounts D of the health-plan entries L of the selected companies, with the
// holder's dependant H, the dependant's record DD (its order given by the amount's BDORDEMDEP), the
// operator OP and the link TOL of the entry. The holder is the entry's partner, else its
// participant.
TTextoSQL FontePlanoSaude() {
  return TTextoSQL(
      " from OKA_EMP_TLAN_PLASAUDE_DEP D left outer join OKA_EMP_TLAN_PLASAUDE L on (L.BDCODEMP = D.BDCODEMP and"
      " L.BDCHAVE = D.BDCHAVE) left outer join OKA_EMP_TDEP_PLASAUDE H on (H.BDCODEMP = D.BDCODEMP and H.BDCODDEP ="
      " D.BDCODDEP and (H.BDCODSOC = L.BDCODSOC or ((H.BDCODSOC is null or L.BDCODSOC is null) and H.BDCODTER ="
      " L.BDCODTER))) left outer join OKA_EMP_TDEP_PLASAUDE_DEP DD on (DD.BDCODEMP = D.BDCODEMP and DD.BDCODDEP ="
      " D.BDCODDEP and DD.BDORDEM = D.BDORDEMDEP) left outer join OKA_BASE_TDEP_PLASAUDE R on (R.BDRELDEP ="
      " DD.BDRELDEP) left outer join HDW_BASE_TCONVSAUDE OP on (OP.BDCODCONVENIO = D.BDCODOPERADORA) inner join"
      " TOL_OKA_REINF_EVT_SAUDE TOL on (TOL.BDCODEMP = D.BDCODEMP and TOL.BDCHAVE = D.BDCHAVE)");
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR4010Integrado() {
  Primario("Evento R-4010");
  Secundario("Integrados");
  const bool wCaixa = TipoApuracao("BDTIPOAPURACAORETIRTOM") == 1;
  auto Parte = [&](int prTipo) {
    const TFonteR4080 f = FonteR4080(prTipo);
    const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR");
    const TTextoSQL wValor = prTipo == 1 ? TTextoSQL("I.BDVLRCONTAB") : f.Valor;
    TTextoSQL w(" select TOL.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE, MOV.BDCODTER, cast(");
    w << f.Movimento << " as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, EVT.BDREFERENCIA as BDREF, "
      << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF")) << " as BDNATRENDIRRF, "
      << f.NumDoc << " as BDNUMDOCINI,";
    const TCaixa c = Caixa(f, wValor, wIR, true);
    if (!wCaixa)
      w << " " << f.Data << " as BDDATAEMISSAO, " << (prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : f.Valor)
        << " as BDVALORNOTA, " << wIR << " as BDVLRIR";
    else if (prTipo == 2)
      // Every settlement row of an incoming entry carries the entry's total.
      w << c.Data << " as BDDATAEMISSAO," << c.Valor << " as BDVALORNOTA, sum(" << c.IR
        << ") over (partition by MOV.BDCODEMP, MOV.BDCHAVE) as BDVLRIR";
    else
      w << c.Colunas;
    w << ", cast('Sim' as varchar(3)) as BDINTEGRADO, cast(0 as numeric(18, 4)) as BDVLRSUSPENSO, 1 as BDAGRUPAMENTO,"
         " cast(null as varchar(100)) as BDOBSERVACAO, 1 as BDISTERC from OKA_REINF_EVT EVT inner join "
      << f.Tol << " TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT) inner join " << f.Mov
      << " MOV on (MOV.BDCODEMP = TOL.BDCODEMPMOV and MOV.BDCHAVE = TOL.BDCHAVE"
      << (prTipo == 1 ? TTextoSQL(" and MOV.BDTIPLAN = 1") : TTextoSQL("")) << ") inner join " << f.Ret
      << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE)";
    if (prTipo == 1)
      w << " inner join OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)";
    if (wCaixa) w << c.Juncoes;
    w << " where" << CondicaoEventos(17) << " and";
    if (wCaixa)
      w << c.Mes;
    else
      w << " MOV.BDREFLAN";
    w << " between " << RefIni() << " and " << RefFim();
    return w;
  };
  TTextoSQL w("select X.*, N.BDCODNATRENDDESC as BDDescRendIRRF, coalesce(X.BDCODTER || ' - ' || TER.BDNOME,"
              " S.BDCODSOC || ' - ' || S.BDNOMSOC) as BDNOMETER, TER.BDCGCTER,"
              " X.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP from (");
  w << Parte(1) << " union all " << Parte(2) << " union all " << Parte(4)
    << " union all select S.BDCODEMP, S.BDCODEMP as BDCODEMPFIL, TOL.BCHAVE as BDCHAVE, S.BDCODSOC as BDCODTER,"
       " cast('Distribuição de lucros' as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO,"
    << RefTrimestreCota(RefIni())
    << " as BDREF, 43 as BDNATRENDIRRF, S.BDCGCCEISOC as BDNUMDOCINI," << DataCota(EndOfTheMonth(FDataFinal))
    << " as BDDATAEMISSAO, coalesce(sum(P.BDVALOR), C.BDVALORDISTRIBLUCRO) as BDVALORNOTA, C.BDVALORCONVENIO as"
       " BDVLRIR, cast('Sim' as varchar(3)) as BDINTEGRADO, cast(0 as numeric(18, 4)) as BDVLRSUSPENSO,"
       " 2 as BDAGRUPAMENTO, cast(null as varchar(100)) as BDOBSERVACAO, 2 as BDISTERC"
    << FonteCotas(RefIni(), RefFim(), FAmbiente,
                  TTextoSQL(" and EVT.BDCODSTATUS = 3 and (coalesce(S.BDCGCCEISOC, '') = '' or substring(EVT.BDCHAVE"
                            " from position('|' in EVT.BDCHAVE) + 1) = replace(replace(S.BDCGCCEISOC, '.', ''), '-',"
                            " ''))"))
    << " group by S.BDCODEMP, S.BDCODSOC, TOL.BCHAVE, EVT.BDRECIBO, S.BDCGCCEISOC, P.BDDATAPAGTO, C.BDREFCOTA,"
       " C.BDVALORDISTRIBLUCRO, C.BDVALORCONVENIO having coalesce(sum(P.BDVALOR), 0) +"
       " coalesce(C.BDVALORDISTRIBLUCRO, 0) > 0"
    // The dependants' health plans declared by an accepted event of the period.
    << " union all select D.BDCODEMP, D.BDCODEMP as BDCODEMPFIL, TOL.BDCHAVE, coalesce(L.BDCODSOC, L.BDCODTER) as"
       " BDCODTER, cast('Plano de Saude' as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, "
    << RefIni() << " as BDREF, 43 as BDNATRENDIRRF, DD.BDCPFDEP as BDNUMDOCINI, cast(";
  w.Data(FDataInicial) << " as date) as BDDATAEMISSAO, D.BDVALORPLANO as BDVALORNOTA, cast(0 as numeric(18, 4)) as"
                          " BDVLRIR, cast('Sim' as varchar(3)) as BDINTEGRADO, cast(0 as numeric(18, 4)) as"
                          " BDVLRSUSPENSO, 3 as BDAGRUPAMENTO, OP.BDCNPJ as BDOBSERVACAO, iif(L.BDCODSOC is null, 1, 2)"
                          " as BDISTERC"
                       << FontePlanoSaude()
                       << " inner join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT ="
                          " TOL.BDCODEVT) where"
                       << CondicaoEventos(17) << " and D.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas)
                       << " and char_length(DD.BDCPFDEP) = 14"
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (X.BDISTERC = 1 and TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMPRESAS_TSOC_REF S on (X.BDISTERC = 2 and S.BDCODEMP = X.BDCODEMPFIL and"
       " S.BDCODSOC = X.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMP)"
       " left outer join OKA_BASE_TNATREND N on (N.BDCODNATREND = X.BDNATRENDIRRF)"
       " order by X.BDCODEMP, X.BDCODTER"
    << TTextoSQL(cDesempateR4010);
  FConsulta->CommandText(w.Texto(), eaOpen);
  VerificaDupSoc(FConsulta);
  PreencherCDSAutomaticamente(FDataSetR4010, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::GetR4010NaoIntegrado() {
  Primario("Evento R-4010");
  Secundario("Não integrados");
  const bool wCaixa = TipoApuracao("BDTIPOAPURACAORETIRTOM") == 1;
  // GetSQLLan: the entries linked to an R-4010 event of the period not (yet) accepted.
  auto GetSQLLan = [&]() {
    auto Parte = [&](int prTipo) {
      const TFonteR4080 f = FonteR4080(prTipo);
      const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR");
      TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,"
                  " MOV.BDCODTER, ");
      w << (prTipo == 4 ? TTextoSQL("MOV.BDNUMDOC") : TTextoSQL("MOV.BDSERIE")) << " as BDSERIE, " << f.NumDoc
        << " as BDNUMDOCINI,";
      const TCaixa c = Caixa(f, prTipo == 1 ? TTextoSQL("I.BDVLRCONTAB") : f.Valor, wIR, false,
                             prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : TTextoSQL());
      if (!wCaixa)
        w << " " << (prTipo == 1 ? TTextoSQL(cDataServicoMOV) : f.Data) << " as BDDATAEMISSAO, "
          << (prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : f.Valor) << " as BDVALORNOTA, " << wIR << " as BDVLRIR";
      else if (prTipo == 1)
        w << c.Colunas;
      else
        w << c.Data << " as BDDATAEMISSAO," << c.Valor << " as BDVALORNOTA, sum(" << c.IR
          << ") over (partition by MOV.BDCODEMP, MOV.BDCHAVE) as BDVLRIR";
      w << ", " << prTipo << " as BDTIPLAN," << ObservacaoR4010(prTipo) << " as BDOBSERVACAO, "
        << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF"))
        << " as BDNATRENDIRRF, TOL.BDCODEVT, cast(null as integer) as BDCODSOC, 1 as BDAGRUPAMENTO, 1 as BDISTERC,"
           " cast(null as integer) as BDREF from "
        << f.Mov << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP) inner join " << f.Tol
        << " TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE) inner join OKA_REINF_EVT EVT on"
           " (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and EVT.BDCODTIPO = 17 and EVT.BDCODAMB = "
        << FAmbiente << " and EVT.BDREFERENCIA between " << RefIni() << " and " << RefFim()
        << " and EVT.BDCODSTATUS not in (3, 6, 8))";
      if (prTipo == 1)
        w << " inner join OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE and"
             " I.BDNATRENDIR is not null and I.BDBCIRSER > 0)";
      else
        w << " inner join " << f.Ret
          << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE and RET.BDNATRENDIRRF is not null"
             " and RET.BDVLRIR > 0)";
      if (wCaixa) w << c.Juncoes;
      w << " where" << SelecaoMatriz();
      w << (prTipo == 4 ? TTextoSQL(" and MOV.BDVL_OPER > 0") : TTextoSQL(" and MOV.BDVALORNOTA > 0"));
      if (prTipo == 1) w << " and MOV.BDTIPLAN = 1";
      w << " and";
      if (wCaixa)
        w << c.Mes;
      else
        w << " MOV.BDREFLAN";
      w << " between " << RefIni() << " and " << RefFim();
      return w;
    };
    TTextoSQL w = Parte(1);
    w << " union all " << Parte(2) << " union all " << Parte(4)
      << " union all select S.BDCODEMP, S.BDCODEMP as BDCODEMPFIL, TOL.BCHAVE as BDCHAVE, S.BDCODSOC as BDCODTER,"
         " S.BDCGCCEISOC as BDSERIE, S.BDCGCCEISOC as BDNUMDOCINI,"
      << DataCota(EndOfTheMonth(FDataInicial))
      << " as BDDATAEMISSAO, coalesce(sum(P.BDVALOR), C.BDVALORDISTRIBLUCRO) as BDVALORNOTA,"
         " sum(coalesce(C.BDVALORCONVENIO, 0)) as BDVLRIR, 6 as BDTIPLAN, cast('' as varchar(100)) as BDOBSERVACAO,"
         " 43 as BDNATRENDIRRF, TOL.BDCODEVT, S.BDCODSOC, 2 as BDAGRUPAMENTO, 2 as BDISTERC,"
      << RefTrimestreCota(RefIni()) << " as BDREF"
      << FonteCotas(RefIni(), RefFim(), FAmbiente, TTextoSQL(""))
      << " and char_length(S.BDCGCCEISOC) = 14 group by S.BDCODEMP, S.BDCODSOC, TOL.BCHAVE, S.BDCGCCEISOC,"
         " TOL.BDCODEVT, C.BDVALORDISTRIBLUCRO, P.BDDATAPAGTO, C.BDREFCOTA";
    // The dependants' health plans of plan entries within the period, linked to an event.
    w << " union all select D.BDCODEMP, D.BDCODEMP as BDCODEMPFIL, TOL.BDCHAVE, coalesce(L.BDCODSOC, L.BDCODTER) as"
         " BDCODTER, DD.BDCPFDEP as BDSERIE, DD.BDCPFDEP as BDNUMDOCINI, cast(";
    w.Data(EndOfTheMonth(FDataInicial))
        << " as date) as BDDATAEMISSAO, D.BDVALORPLANO as BDVALORNOTA, cast(0 as numeric(18, 4)) as BDVLRIR, 7 as"
           " BDTIPLAN, OP.BDCNPJ as BDOBSERVACAO, 43 as BDNATRENDIRRF, TOL.BDCODEVT, L.BDCODSOC, 3 as BDAGRUPAMENTO,"
           " iif(L.BDCODSOC is null, 1, 2) as BDISTERC, cast(null as integer) as BDREF"
        << FontePlanoSaude() << " where D.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas) << " and L.BDREFINI >= "
        << RefIni() << " and L.BDREFFIN <= " << RefFim();
    return w;
  };
  TTextoSQL w("select X.BDCODEMP, X.BDCODEMPFIL, X.BDCHAVE, TER.BDCODTER, coalesce(S.BDCODSOC || ' - ' ||"
              " S.BDNOMSOC, X.BDCODTER || ' - ' || TER.BDNOME) as BDNOMETER, TER.BDCGCTER,"
              " cast('' as varchar(100)) as BDRECIBO, case X.BDTIPLAN when 1 then 'Serviço' when 2 then 'Entrada'"
              " when 4 then 'Demais Documentos' when 6 then 'Distribuição de lucros' when 7 then 'Plano de Saude'"
              " else '' end as BDMOVIMENTO, X.BDNUMDOCINI, X.BDDATAEMISSAO, X.BDVALORNOTA,"
              " cast('Não' as varchar(3)) as BDINTEGRADO, coalesce(X.BDREF, cast((select D.BDDATA from"
              " SP_PARSE_DATE(X.BDDATAEMISSAO, 'YYYYMM') D) as integer)) as BDREF,"
              " cast(0 as numeric(18, 4)) as BDVLRSUSPENSO, X.BDCODEMPFIL || ' - ' || EMP.BDNOMEMP as BDNOMEMP,"
              " X.BDVLRIR, N.BDCODNATRENDDESC as BDDescRendIRRF, cast(X.BDNATRENDIRRF as integer) as BDNATRENDIRRF,"
              " X.BDCODSOC, S.BDNOMSOC, X.BDCODEVT, X.BDTIPLAN, X.BDAGRUPAMENTO, X.BDOBSERVACAO from (");
  w << GetSQLLan()
    << ") X inner join OKA_REINF_EVT EV on (EV.BDCODEMP = X.BDCODEMP and EV.BDCODEVT = X.BDCODEVT and"
       " EV.BDCODSTATUS in (1, 2))"
       " left outer join VW_TTERCEIRO_SIMPLES TER on (X.BDISTERC = 1 and TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMPRESAS_TSOC_REF S on (S.BDCODEMP = X.BDCODEMPFIL and S.BDCODSOC = X.BDCODSOC)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMPFIL)"
       " left outer join OKA_BASE_TNATREND N on (N.BDCODNATREND = X.BDNATRENDIRRF)"
       " order by X.BDCODEMP, TER.BDCODTER, X.BDAGRUPAMENTO, X.BDCODSOC, 13, X.BDDATAEMISSAO"
    << TTextoSQL(cDesempateR4010Lan);
  FConsulta->CommandText(w.Texto(), eaOpen);
  SetaCamposValidacao(FConsulta, "4010");
  PreencherCDSAutomaticamente(FDataSetR4010, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::GetR4010LancNaoVinculado() {
  auto Parte = [&](int prTipo) {
    const TFonteR4080 f = FonteR4080(prTipo);
    TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE, ");
    w << (prTipo == 1 ? TTextoSQL(cDataServicoMOV) : prTipo == 2 ? TTextoSQL("MOV.BDDATAENTRADAENT") : f.Data)
      << " as BDDATANOTA, " << (prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : f.Valor) << " as BDVALORNOTA, cast("
      << f.Movimento
      << " as varchar(25)) as BDMOVIMENTO, " << f.NumDoc << " as BDNUMDOCINI, "
      << (prTipo == 1 ? TTextoSQL("I.BDBASEIRRF") : f.Valor) << " as BDVLRRENDTRIB, "
      << (prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR"))
      << " as BDVLRIRRF, cast(0 as numeric(18, 4)) as BDVLRPLANOSAUDE, MOV.BDREFLAN as BDREF from " << f.Mov
      << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
         " inner join TTERCEIRO T on (T.BDCODTER = MOV.BDCODTER and char_length(T.BDCGCTER) = 14)";
    if (prTipo == 1)
      w << " inner join OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE and"
           " I.BDVLRIRSER > 0)";
    else
      w << " inner join " << f.Ret
        << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE and RET.BDVLRIR > 0)";
    w << " where (E.BDCODEMP" << TTextoSQL(cEmpresasSelecionadas) << "or E.BDCODMATRIZ"
      << TTextoSQL(cEmpresasSelecionadas) << ") and MOV.BDREFLAN between " << RefIni() << " and " << RefFim()
      << " and not exists (select 1 from " << f.Tol
      << " T2 where T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)";
    if (prTipo == 1) w << " and MOV.BDTIPLAN = 1";
    if (prTipo == 4)
      w << " and MOV.BDIND_OPER = 1";
    else
      w << " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)";
    return w;
  };
  TTextoSQL w = Parte(1);
  w << " union all " << Parte(2) << " union all " << Parte(4);
  AbreECopia(w, FDataSetR4010LancNaoVinc);
}

// ---- R-4020 ----

void TSQLRelReinf::GetDadosR4020() {
  if (LadoIntegrado()) {
    GetR4020Integrado();
    if (FImprimirLancNaoVinc) GetR4020LancNaoVinculado();
  }
  if (LadoNaoIntegrado()) GetR4020NaoIntegrado();
}

namespace uSQLRelReinf_ {

// The columns every part of an R-4020 union carries, summed per row of the union (alias Y).
constexpr const char cSomaR4020[] =
    " sum(Y.BDVALORNOTA) as BDVALORNOTA, sum(Y.BDVLRIR) as BDVLRIR, sum(Y.BDVLRCSOCIAL) as BDVLRCSOCIAL,"
    " sum(Y.BDVLRPIS) as BDVLRPIS, sum(Y.BDVLRCOFINS) as BDVLRCOFINS, sum(Y.BDVALORNOTAPCC) as BDVALORNOTAPCC";

// The items of a service entry grouped by IRRF nature (the highest order, the sums of the accounting
// value and of the IRRF); prSoComIR keeps the items with an IRRF nature and base only.
TTextoSQL ItensPorNatureza(bool prSoComIR) {
  TTextoSQL w("(select I0.BDCODEMP, I0.BDCHAVE, I0.BDNATRENDIR, max(I0.BDORDEM) as BDORDEM, sum(I0.BDVLRCONTAB) as"
              " BDVLRCONTAB, sum(I0.BDVLRIRSER) as BDVLRIRSER from OKA_EMP_TMOVSERITENS I0");
  if (prSoComIR) w << " where I0.BDNATRENDIR is not null and I0.BDBCIRSER > 0";
  w << " group by I0.BDCODEMP, I0.BDCHAVE, I0.BDNATRENDIR)";
  return w;
}

}  // namespace uSQLRelReinf_

void TSQLRelReinf::GetR4020Integrado() {
  Primario("Evento R-4020");
  Secundario("Integrados");
  const bool wCaixaIR = TipoApuracao("BDTIPOAPURACAORETIRTOM") == 1;
  const bool wCaixaPCC = TipoApuracao("BDTIPOAPURACAORET") == 1;
  // One part (IRRF or PCC) of a source.
  auto Parte = [&](int prTipo, bool prPCC) {
    const TFonteR4080 f = FonteR4080(prTipo);
    const bool wCaixa = prPCC ? wCaixaPCC : wCaixaIR;
    const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("I.BDVLRIRSER") : TTextoSQL("RET.BDVLRIR");
    const TTextoSQL wV = prTipo == 1 ? TTextoSQL("I.BDVLRCONTAB") : f.Valor;
    const TCaixa c = Caixa(f, wV, wIR, true);
    TTextoSQL w(" select TOL.BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE, MOV.BDCODTER, cast(");
    w << f.Movimento << " as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, EVT.BDREFERENCIA as BDREF, " << f.NumDoc
      << " as BDNUMDOCINI, " << (wCaixa ? c.Data : f.Data) << " as BDDATAEMISSAO, RET.BDNATRENDPIS,"
      << " RET.BDNATRENDCOFINS, RET.BDNATRENDCSLL, "
      << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF")) << " as BDNATRENDIRRF, ";
    const TTextoSQL wValor = wCaixa ? c.Valor : wV;
    if (!prPCC) {
      w << wValor << " as BDVALORNOTA, ";
      if (!wCaixa)
        w << wIR;
      else if (prTipo == 1)
        w << c.IR;
      else
        w << "sum(" << c.IR << ") over (partition by MOV.BDCODEMP, MOV.BDCHAVE)";
      w << " as BDVLRIR, cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as BDVLRPIS,"
           " cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC";
    } else {
      w << "cast(0 as numeric(18, 4)) as BDVALORNOTA, cast(0 as numeric(18, 4)) as BDVLRIR, ";
      if (wCaixa)
        w << "coalesce(PGT.BDVALORRETCSLL, 0) as BDVLRCSOCIAL, coalesce(PGT.BDVALORRETPIS, 0) as BDVLRPIS,"
             " coalesce(PGT.BDVALORRETCOFINS, 0) as BDVLRCOFINS, ";
      else
        w << "coalesce(RET.BDVLRCSOCIAL, 0) as BDVLRCSOCIAL, coalesce(RET.BDVLRPIS, 0) as BDVLRPIS,"
             " coalesce(RET.BDVLRCOFINS, 0) as BDVLRCOFINS, ";
      w << wValor << " as BDVALORNOTAPCC";
    }
    w << " from OKA_REINF_EVT EVT inner join " << f.Tol
      << " TOL on (TOL.BDCODEMP = EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT) inner join " << f.Mov
      << " MOV on (MOV.BDCODEMP = TOL.BDCODEMPMOV and MOV.BDCHAVE = TOL.BDCHAVE"
      << (prTipo == 1 ? TTextoSQL(" and MOV.BDTIPLAN = 1") : TTextoSQL("")) << ") inner join " << f.Ret
      << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE)";
    if (prTipo == 1)
      w << " inner join " << ItensPorNatureza(false) << " I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)";
    if (wCaixa) w << c.Juncoes;
    w << " where" << CondicaoEventos(18) << " and";
    if (wCaixa)
      w << c.Mes;
    else
      w << " MOV.BDREFLAN";
    w << " between " << RefIni() << " and " << RefFim();
    return w;
  };
  TTextoSQL wUniao;
  for (int t : {1, 2, 4}) {
    if (!wUniao.Vazio()) wUniao << " union all ";
    wUniao << "select Y.BDCODEMP, Y.BDCODEMPFIL, Y.BDCHAVE, Y.BDCODTER, Y.BDMOVIMENTO, Y.BDRECIBO, Y.BDREF,"
              " Y.BDNUMDOCINI, Y.BDDATAEMISSAO, Y.BDNATRENDPIS, Y.BDNATRENDCOFINS, Y.BDNATRENDCSLL, Y.BDNATRENDIRRF,"
           << TTextoSQL(cSomaR4020) << ", 1 as BDAGRUPAMENTO from (" << Parte(t, false) << " union all "
           << Parte(t, true) << ") Y group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13";
  }
  // The legal-entity partners' quotas.
  wUniao << " union all select S.BDCODEMP, S.BDCODEMP as BDCODEMPFIL, TOL.BCHAVE as BDCHAVE, S.BDCODSOC as BDCODTER,"
            " cast('Distribuição de Lucros' as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, "
         << RefIni() << " as BDREF, S.BDCGCCEISOC as BDNUMDOCINI, coalesce(P.BDDATAPAGTO, cast(";
  wUniao.Data(EndOfTheMonth(FDataInicial))
      << " as date)) as BDDATAEMISSAO, 0 as BDNATRENDPIS, 0 as BDNATRENDCOFINS, 0 as BDNATRENDCSLL, 43 as"
         " BDNATRENDIRRF, coalesce(sum(P.BDVALOR), max(C.BDVALORDISTRIBLUCRO)) as BDVALORNOTA,"
         " max(C.BDVALORCONVENIO) as BDVLRIR, cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as"
         " BDVLRPIS, cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC,"
         " 2 as BDAGRUPAMENTO"
      << FonteCotas(RefIni(), RefFim(), FAmbiente, TTextoSQL(" and EVT.BDCODSTATUS = 3"), 18)
      << " and char_length(S.BDCGCCEISOC) = 18 group by S.BDCODEMP, S.BDCODSOC, TOL.BCHAVE, EVT.BDRECIBO,"
         " S.BDCGCCEISOC, P.BDDATAPAGTO";
  wUniao << " union all select TOL.BDCODEMP, DIRF.BDCODEMP as BDCODEMPFIL, DIRF.BDCHAVE, DIRF.BDCODTER,"
            " cast('Rendimento - Dirf' as varchar(40)) as BDMOVIMENTO, EVT.BDRECIBO, EVT.BDREFERENCIA as BDREF,"
            " cast(null as varchar(60)) as BDNUMDOCINI, DIRF.BDDATAEMISSAO, cast(null as integer) as BDNATRENDPIS,"
            " cast(null as integer) as BDNATRENDCOFINS, cast(null as integer) as BDNATRENDCSLL,"
            " DIRF.BDNATREND as BDNATRENDIRRF, DIRF.BDVLRCONTAB as BDVALORNOTA, DIRF.BDVLRRET as BDVLRIR,"
            " cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as BDVLRPIS,"
            " cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC,"
            " 1 as BDAGRUPAMENTO from OKA_REINF_EVT EVT inner join TOL_OKA_REINF_EVT_DIRF TOL on (TOL.BDCODEMP ="
            " EVT.BDCODEMP and TOL.BDCODEVT = EVT.BDCODEVT)";
  SetSQLDirfIntegrado(wUniao);
  wUniao << " where" << CondicaoEventos(18);
  TTextoSQL w("select X.BDCODEMP, X.BDREF, X.BDCODEMPFIL, X.BDCODEMP || ' - ' || EMP.BDNOMEMP as BDNOMEMP, X.BDCHAVE,"
              " X.BDCODTER, coalesce(X.BDCODTER || ' - ' || TER.BDNOME, SO.BDCODSOC || ' - ' || SO.BDNOMSOC) as"
              " BDNOMETER, coalesce(X.BDCODTER || ' - ' || TER.BDNOME, SO.BDCODSOC || ' - ' || SO.BDNOMSOC) as"
              " BDNOMSOC, TER.BDCGCTER, X.BDMOVIMENTO, X.BDRECIBO, X.BDNATRENDPIS, X.BDNATRENDCOFINS,"
              " X.BDNATRENDCSLL, X.BDNATRENDIRRF, NP.BDCODNATRENDDESC as BDDescRendPIS, NS.BDCODNATRENDDESC as"
              " BDDescRendCSLL, NC.BDCODNATRENDDESC as BDDescRendCOFINS, NI.BDCODNATRENDDESC as BDDescRendIRRF,"
              " X.BDVLRPIS, X.BDVLRCOFINS, X.BDVLRCSOCIAL, X.BDVLRIR, X.BDNUMDOCINI, X.BDDATAEMISSAO,"
              " iif(X.BDVALORNOTA > 0, X.BDVALORNOTA, X.BDVALORNOTAPCC) as BDVALORNOTA, X.BDVALORNOTAPCC,"
              " cast('Sim' as varchar(3)) as BDINTEGRADO, cast(0 as numeric(18, 4)) as BDVLRSUSPENSO,"
              " X.BDAGRUPAMENTO, cast('' as varchar(100)) as BDOBSERVACAO from (");
  w << wUniao
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (X.BDAGRUPAMENTO = 1 and TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMPRESAS_TSOC_REF SO on (X.BDAGRUPAMENTO = 2 and SO.BDCODEMP = X.BDCODEMPFIL and"
       " SO.BDCODSOC = X.BDCODTER)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMP)"
       " left outer join OKA_BASE_TNATREND NP on (NP.BDCODNATREND = X.BDNATRENDPIS)"
       " left outer join OKA_BASE_TNATREND NS on (NS.BDCODNATREND = X.BDNATRENDCSLL)"
       " left outer join OKA_BASE_TNATREND NC on (NC.BDCODNATREND = X.BDNATRENDCOFINS)"
       " left outer join OKA_BASE_TNATREND NI on (NI.BDCODNATREND = X.BDNATRENDIRRF)"
       " order by X.BDCODEMP, X.BDCODTER"
    << TTextoSQL(cDesempateR4020);
  FConsulta->CommandText(w.Texto(), eaOpen);
  SetaCamposValidacao(FConsulta, "4020");
  PreencherCDSAutomaticamente(FDataSetR4020, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::GetR4020NaoIntegrado() {
  Primario("Evento R-4020");
  Secundario("Não integrados");
  const bool wCaixaIR = TipoApuracao("BDTIPOAPURACAORETIRTOM") == 1;
  const bool wCaixaPCC = TipoApuracao("BDTIPOAPURACAORET") == 1;
  auto GetSQLLan = [&]() {
    auto Parte = [&](int prTipo, bool prPCC) {
      const TFonteR4080 f = FonteR4080(prTipo);
      const bool wCaixa = prPCC ? wCaixaPCC : wCaixaIR;
      const TTextoSQL wIR = prTipo == 1 ? TTextoSQL("coalesce(I.BDVLRIRSER, 0)") : TTextoSQL("RET.BDVLRIR");
      const TTextoSQL wV = prTipo == 1 ? TTextoSQL("coalesce(I.BDVLRCONTAB, MOV.BDVALORNOTA)") : f.Valor;
      const TCaixa c = Caixa(f, wV, wIR, true);
      TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, MOV.BDCHAVE,"
                  " MOV.BDCODTER, ");
      w << (prTipo == 4 ? TTextoSQL("MOV.BDNUMDOC") : TTextoSQL("MOV.BDSERIE")) << " as BDSERIE, " << f.NumDoc
        << " as BDNUMDOCINI, "
        << (wCaixa ? c.Data : prTipo == 1 ? TTextoSQL(cDataServicoMOV) : f.Data) << " as BDDATAEMISSAO, " << prTipo
        << " as BDTIPLAN," << ObservacaoR4010(prTipo)
        << " as BDOBSERVACAO, RET.BDNATRENDPIS, RET.BDNATRENDCOFINS, RET.BDNATRENDCSLL, "
        << (prTipo == 1 ? TTextoSQL("I.BDNATRENDIR") : TTextoSQL("RET.BDNATRENDIRRF"))
        << " as BDNATRENDIRRF, TOL.BDCODEVT, ";
      const TTextoSQL wValor = wCaixa ? c.Valor : wV;
      if (!prPCC)
        w << wValor << " as BDVALORNOTA, " << (wCaixa ? c.IR : wIR)
          << " as BDVLRIR, cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as BDVLRPIS,"
             " cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC";
      else if (wCaixa)
        w << "cast(0 as numeric(18, 4)) as BDVALORNOTA, cast(0 as numeric(18, 4)) as BDVLRIR,"
             " coalesce(PGT.BDVALORRETCSLL, 0) as BDVLRCSOCIAL, coalesce(PGT.BDVALORRETPIS, 0) as BDVLRPIS,"
             " coalesce(PGT.BDVALORRETCOFINS, 0) as BDVLRCOFINS, "
          << wValor << " as BDVALORNOTAPCC";
      else
        w << "cast(0 as numeric(18, 4)) as BDVALORNOTA, cast(0 as numeric(18, 4)) as BDVLRIR,"
             " coalesce(RET.BDVLRCSOCIAL, 0) as BDVLRCSOCIAL, coalesce(RET.BDVLRPIS, 0) as BDVLRPIS,"
             " coalesce(RET.BDVLRCOFINS, 0) as BDVLRCOFINS, "
          << wValor << " as BDVALORNOTAPCC";
      w << " from " << f.Mov << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP) inner join " << f.Tol
        << " TOL on (TOL.BDCODEMPMOV = MOV.BDCODEMP and TOL.BDCHAVE = MOV.BDCHAVE) inner join OKA_REINF_EVT EVT on"
           " (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and EVT.BDCODTIPO = 18 and EVT.BDCODAMB = "
        << FAmbiente << " and EVT.BDREFERENCIA between " << RefIni() << " and " << RefFim()
        << " and EVT.BDCODSTATUS not in (3, 6, 8))";
      if (prTipo == 1) {
        w << (prPCC ? TTextoSQL(" inner join ") : TTextoSQL(" left outer join ")) << f.Ret
          << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE and (RET.BDNATRENDPIS is not null"
             " or RET.BDNATRENDCOFINS is not null or RET.BDNATRENDCSLL is not null) and (coalesce(RET.BDVLRPIS, 0) >"
             " 0 or coalesce(RET.BDVLRCOFINS, 0) > 0 or coalesce(RET.BDVLRCSOCIAL, 0) > 0))"
          << (prPCC ? TTextoSQL(" left outer join ") : TTextoSQL(" inner join ")) << ItensPorNatureza(!prPCC)
          << " I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)";
      } else {
        w << " inner join " << f.Ret
          << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE and (RET.BDNATRENDPIS is not null"
             " or RET.BDNATRENDCOFINS is not null or RET.BDNATRENDCSLL is not null or RET.BDNATRENDIRRF is not null)"
             " and (coalesce(RET.BDVLRIR, 0) > 0 or coalesce(RET.BDVLRPIS, 0) > 0 or coalesce(RET.BDVLRCOFINS, 0) > 0"
             " or coalesce(RET.BDVLRCSOCIAL, 0) > 0))";
      }
      if (wCaixa) w << c.Juncoes;
      w << " where" << SelecaoMatriz()
        << (prTipo == 4 ? TTextoSQL(" and MOV.BDVL_OPER > 0") : TTextoSQL(" and MOV.BDVALORNOTA > 0"));
      if (prTipo == 1) w << " and MOV.BDTIPLAN = 1";
      w << " and";
      if (wCaixa)
        w << c.Mes;
      else
        w << " MOV.BDREFLAN";
      w << " between " << RefIni() << " and " << RefFim();
      return w;
    };
    TTextoSQL w;
    for (int t : {1, 2, 4}) {
      if (!w.Vazio()) w << " union all ";
      w << "select Y.BDCODEMP, Y.BDCODEMPFIL, Y.BDCHAVE, Y.BDCODTER, Y.BDSERIE, Y.BDNUMDOCINI, Y.BDDATAEMISSAO,"
           " Y.BDTIPLAN, Y.BDOBSERVACAO, Y.BDNATRENDPIS, Y.BDNATRENDCOFINS, Y.BDNATRENDCSLL, Y.BDNATRENDIRRF,"
           " Y.BDCODEVT,"
        << TTextoSQL(cSomaR4020) << ", cast(null as integer) as BDCODSOC, 1 as BDAGRUPAMENTO from ("
        << Parte(t, false) << " union all " << Parte(t, true) << ") Y group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14";
    }
    w << " union all select S.BDCODEMP, S.BDCODEMP as BDCODEMPFIL, TOL.BCHAVE as BDCHAVE, S.BDCODSOC as BDCODTER,"
         " S.BDCGCCEISOC as BDSERIE, S.BDCGCCEISOC as BDNUMDOCINI, coalesce(P.BDDATAPAGTO, cast(";
    w.Data(EndOfTheMonth(FDataInicial))
        << " as date)) as BDDATAEMISSAO, 6 as BDTIPLAN, cast('' as varchar(100)) as BDOBSERVACAO, 0 as BDNATRENDPIS,"
           " 0 as BDNATRENDCOFINS, 0 as BDNATRENDCSLL, 43 as BDNATRENDIRRF, TOL.BDCODEVT,"
           " coalesce(sum(P.BDVALOR), max(C.BDVALORDISTRIBLUCRO)) as BDVALORNOTA, max(C.BDVALORCONVENIO) as BDVLRIR,"
           " cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as BDVLRPIS,"
           " cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC, S.BDCODSOC,"
           " 2 as BDAGRUPAMENTO"
        << FonteCotas(RefIni(), RefFim(), FAmbiente, TTextoSQL(" and EVT.BDCODSTATUS not in (3, 6, 8)"), 18)
        << " and char_length(S.BDCGCCEISOC) = 18 group by S.BDCODEMP, S.BDCODSOC, TOL.BCHAVE, S.BDCGCCEISOC,"
           " P.BDDATAPAGTO, TOL.BDCODEVT";
    w << " union all select coalesce(S.BDCODMATRIZ, S.BDCODEMP) as BDCODEMP, S.BDCODEMP as BDCODEMPFIL, S.BDCHAVE,"
         " S.BDCODTER, cast(null as varchar(60)) as BDSERIE, cast(null as varchar(60)) as BDNUMDOCINI,"
         " S.BDDATAEMISSAO, 5 as BDTIPLAN, cast('' as varchar(100)) as BDOBSERVACAO, cast(null as integer) as"
         " BDNATRENDPIS, cast(null as integer) as BDNATRENDCOFINS, cast(null as integer) as BDNATRENDCSLL,"
         " S.BDNATREND as BDNATRENDIRRF, S.BDCODEVT, S.BDVALORNOTA, S.BDVLRRET as BDVLRIR,"
         " cast(0 as numeric(18, 4)) as BDVLRCSOCIAL, cast(0 as numeric(18, 4)) as BDVLRPIS,"
         " cast(0 as numeric(18, 4)) as BDVLRCOFINS, cast(0 as numeric(18, 4)) as BDVALORNOTAPCC,"
         " cast(null as integer) as BDCODSOC, 1 as BDAGRUPAMENTO from ("
      << GetSQLDirfNaoIntegrado()
      << " left outer join OKA_REINF_EVT EVT on (EVT.BDCODEMP = TOL.BDCODEMP and EVT.BDCODEVT = TOL.BDCODEVT and"
         " EVT.BDCODTIPO = 18 and EVT.BDCODAMB = "
      << FAmbiente
      << ") where TOL.BDCODEVT is null or EVT.BDCODSTATUS not in (3, 6, 8)) S where ((S.BDCODMATRIZ is null and"
         " S.BDCODEMP"
      << TTextoSQL(cEmpresasSelecionadas) << ") or S.BDCODMATRIZ" << TTextoSQL(cEmpresasSelecionadas)
      << ") and S.BDVALORNOTA > 0";
    return w;
  };
  TTextoSQL w("select X.BDCODEMP, X.BDCODEMPFIL, X.BDCHAVE, TER.BDCODTER, coalesce(X.BDCODTER || ' - ' ||"
              " TER.BDNOME, SO.BDCODSOC || ' - ' || SO.BDNOMSOC) as BDNOMETER, SO.BDNOMSOC, TER.BDCGCTER, cast('' as varchar(100)) as BDRECIBO, case X.BDTIPLAN when 1 then 'Serviço'"
              " when 2 then 'Entrada' when 4 then 'Demais Documentos' when 5 then 'Rendimento - Dirf' when 6 then"
              " 'Distribuição de Lucros' else '' end as BDMOVIMENTO, X.BDNUMDOCINI, X.BDDATAEMISSAO,"
              " iif(X.BDVALORNOTA > 0, X.BDVALORNOTA, X.BDVALORNOTAPCC) as BDVALORNOTA,"
              " cast('Não' as varchar(3)) as BDINTEGRADO, cast((select D.BDDATA from SP_PARSE_DATE(X.BDDATAEMISSAO,"
              " 'YYYYMM') D) as integer) as BDREF, cast(0 as numeric(18, 4)) as BDVLRSUSPENSO,"
              " X.BDCODEMPFIL || ' - ' || EMP.BDNOMEMP as BDNOMEMP, X.BDVLRPIS, X.BDVLRCOFINS, X.BDVLRCSOCIAL,"
              " X.BDVLRIR, X.BDNATRENDPIS, X.BDNATRENDCOFINS, X.BDNATRENDCSLL,"
              " cast(X.BDNATRENDIRRF as integer) as BDNATRENDIRRF, NP.BDCODNATRENDDESC as BDDescRendPIS,"
              " NS.BDCODNATRENDDESC as BDDescRendCSLL, NC.BDCODNATRENDDESC as BDDescRendCOFINS,"
              " NI.BDCODNATRENDDESC as BDDescRendIRRF, X.BDTIPLAN, X.BDAGRUPAMENTO, X.BDOBSERVACAO from (");
  w << GetSQLLan()
    << ") X left outer join VW_TTERCEIRO_SIMPLES TER on (X.BDAGRUPAMENTO = 1 and TER.BDCODTER = X.BDCODTER)"
       " left outer join VW_EMPRESAS_TSOC_REF SO on (SO.BDCODEMP = X.BDCODEMPFIL and SO.BDCODSOC = X.BDCODSOC)"
       " left outer join VW_EMP_REF_TOTAL EMP on (EMP.BDCODEMP = X.BDCODEMPFIL)"
       " left outer join OKA_BASE_TNATREND NP on (NP.BDCODNATREND = X.BDNATRENDPIS)"
       " left outer join OKA_BASE_TNATREND NS on (NS.BDCODNATREND = X.BDNATRENDCSLL)"
       " left outer join OKA_BASE_TNATREND NC on (NC.BDCODNATREND = X.BDNATRENDCOFINS)"
       " left outer join OKA_BASE_TNATREND NI on (NI.BDCODNATREND = X.BDNATRENDIRRF)"
       " where char_length(TER.BDCGCTER) = 18 or X.BDTIPLAN = 6 order by X.BDCODEMP, TER.BDCODTER"
    << TTextoSQL(cDesempateR4020Lan);
  FConsulta->CommandText(w.Texto(), eaOpen);
  SetaCamposValidacao(FConsulta, "4020");
  PreencherCDSAutomaticamente(FDataSetR4020, FConsulta);
  FConsulta->EmptyDataSetDao();
}

void TSQLRelReinf::GetR4020LancNaoVinculado() {
  auto Parte = [&](int prTipo) {
    const TFonteR4080 f = FonteR4080(prTipo);
    TTextoSQL w(" select coalesce(E.BDCODMATRIZ, E.BDCODEMP) as BDCODEMP, MOV.BDCODEMP as BDCODEMPFIL, ");
    w << f.NumDoc << " as BDNUMDOCINI, "
      << (prTipo == 1 ? TTextoSQL(cDataServicoMOV) : prTipo == 2 ? TTextoSQL("MOV.BDDATAENTRADAENT") : f.Data)
      << " as BDDATAEMISSAO, MOV.BDCHAVE, MOV.BDREFLAN as BDREF, "
      << (prTipo == 1 ? TTextoSQL("MOV.BDVALORNOTA") : f.Valor) << " as BDVALORNOTA, "
      << (prTipo == 1 ? TTextoSQL("(select coalesce(sum(I.BDVLRIRSER), 0) from OKA_EMP_TMOVSERITENS I where"
                                  " I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE)")
                      : TTextoSQL("coalesce(RET.BDVLRIR, 0)"))
      << " as BDVLRIR, coalesce(RET.BDVLRPIS, 0) as BDVLRPIS, coalesce(RET.BDVLRCOFINS, 0) as BDVLRCOFINS,"
         " coalesce(RET.BDVLRCSOCIAL, 0) as BDVLRCSOCIAL, cast("
      << f.Movimento << " as varchar(25)) as BDMOVIMENTO from " << f.Mov
      << " MOV inner join TEMPRESAS E on (E.BDCODEMP = MOV.BDCODEMP)"
         " inner join TTERCEIRO T on (T.BDCODTER = MOV.BDCODTER and char_length(T.BDCGCTER) = 18)"
      << (prTipo == 1 ? TTextoSQL(" left outer join ") : TTextoSQL(" inner join ")) << f.Ret
      << " RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE) where (E.BDCODEMP"
      << TTextoSQL(cEmpresasSelecionadas) << "or E.BDCODMATRIZ" << TTextoSQL(cEmpresasSelecionadas)
      << ") and MOV.BDREFLAN between " << RefIni() << " and " << RefFim() << " and not exists (select 1 from "
      << f.Tol << " T2 where T2.BDCODEMPMOV = MOV.BDCODEMP and T2.BDCHAVE = MOV.BDCHAVE)";
    if (prTipo == 1) w << " and MOV.BDTIPLAN = 1";
    if (prTipo == 4)
      w << " and MOV.BDIND_OPER = 1";
    else
      w << " and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)";
    return w;
  };
  TTextoSQL w("select X.* from (");
  w << Parte(1) << " union all " << Parte(2) << " union all " << Parte(4)
    << ") X where X.BDVLRIR + X.BDVLRPIS + X.BDVLRCOFINS + X.BDVLRCSOCIAL > 0";
  AbreECopia(w, FDataSetR4020LancNaoVinc);
}

// ---- R-4010 and R-4020 by receipt ----

void TSQLRelReinf::LeRetornosR4000(int prTipo) {
  const std::string wNomeEvento = prTipo == 17 ? "R-4010" : "R-4020";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w("select EVT.BDCODEMP, EVT.BDRECIBO, EVT.BDXML, cast(EVT.BDGERADO as date) as BDGERADO,"
              " L.BDREFLOTE as BDREF from OKA_REINF_EVT EVT inner join OKA_REINF_LOTE L on (L.BDCODEMP ="
              " EVT.BDCODEMP and L.BDCODLOTE = EVT.BDCODLOTE and L.BDCODSTATUS in (3, 2) and L.BDREFLOTE between ");
  w << RefIni() << " and " << RefFim() << ") where" << CondicaoEventos(prTipo)
    << " order by EVT.BDCODEMP, EVT.BDRECIBO desc";
  q->CommandText(w.Texto(), eaOpen);
  if (FBarraProgresso) {
    FBarraProgresso->setPrimaryStatusLabel("Evento " + wNomeEvento);
    FBarraProgresso->setPrimaryStatusProgress(0);
    FBarraProgresso->setPrimaryMaxProgress(q->RecordCount());
  }
  std::set<std::string> wLidos;
  int wPos = 0;
  // The rows' generation date is read by the records of the event being read.
  TSQLMGR* wConsulta = FConsulta;
  struct TVolta {
    TSQLMGR*& Campo;
    TSQLMGR* Antes;
    ~TVolta() { Campo = Antes; }
  } wVolta{FConsulta, wConsulta};
  FConsulta = q.get();
  for (q->First(); !q->Eof(); q->Next()) {
    const int wCodEmp = q->FN("BDCODEMP").AsInteger();
    const std::string wChave = std::to_string(wCodEmp) + "|" + std::to_string(q->FN("BDREF").AsInteger()) + "|" +
                               std::to_string(prTipo) + "|" + q->FN("BDRECIBO").AsString();
    if (!wLidos.insert(wChave).second) continue;
    if (FBarraProgresso) FBarraProgresso->setPrimaryStatusProgress(++wPos);
    TXMLX_Doc wDoc;
    wDoc.LoadFromText(UnZipBlob(q->FN("BDXML").AsString()));
    const TXMLX_Node* wEvento = Acha(wDoc.FNode, prTipo == 17 ? "evtRetPF" : "evtRetPJ");
    if (!wEvento) throw Exception("Evento " + wNomeEvento + " da empresa " + std::to_string(wCodEmp) + " (recibo " +
                                  q->FN("BDRECIBO").AsString() + ") sem o grupo do evento.");
    FRef5011 = Periodo(Texto(Acha(wEvento, "ideEvento"), "perApur"), false);
    FRecibo = q->FN("BDRECIBO").AsString();
    if (FRef5011 == 0) {
      // Reported and skipped, as the returns of the other kinds.
      FRetornosIgnorados.push_back("Evento " + wNomeEvento + " da empresa " + std::to_string(wCodEmp) + " (recibo " +
                                   FRecibo + ") sem período de apuração válido: não foi lido.");
      continue;
    }
    TTextoSQL e("select BDCODEMP, BDCODEMP || ' - ' || BDNOMEMP as BDNOMEMP from TEMPRESAS where BDCODEMP = ");
    e << wCodEmp;
    FEmpresaDAO->CommandText(e.Texto(), eaOpen);
    AddEmpR1000(wCodEmp);
    AddRefR1000(FRef5011);
    if (prTipo == 17)
      GetR4010PorRecibo(wEvento);
    else
      GetR4020PorRecibo(wEvento);
  }
}

void TSQLRelReinf::GetR4010PorRecibo(const TXMLX_Node* prCPFBenef) {
  TClientDataSet* d = FDataSetR4010PorRecibo;
  if (FBarraProgresso) {
    FBarraProgresso->setSecondaryStatusLabel("Evento R-4010");
    FBarraProgresso->setSecondaryStatusProgress(0);
  }
  const TXMLX_Node* wBenef = Acha(Acha(prCPFBenef, "ideEstab"), "ideBenef");
  if (!wBenef) return;
  const std::string wCPF = Texto(wBenef, "cpfBenef");
  const std::string wDoc = wCPF.empty() ? Texto(wBenef, "nmBenef")
                                        : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCPF);
  std::string wNatureza;
  auto SetCamposChaveR4010 = [&]() {
    d->Append();
    SetCamposChave(d);
    d->SetValue("BDCGCTER", Variant(wDoc));
    d->SetValue("BDDESCRENDIRRF", Variant(wNatureza));
    d->SetValue("BDINTEGRADO", Variant(std::string("Sim")));
    d->SetValue("BDDATAGERACAO", FConsulta->FN("BDGERADO").AsVariant());
  };
  for (const TXMLX_Node* g : Filhos(wBenef, "idePgto")) {
    wNatureza = Texto(g, "natRend");
    for (const TXMLX_Node* p : Filhos(g, "infoPgto")) {
      SetCamposChaveR4010();
      d->SetValue("BDDATAFATOGERADOR", Variant(Texto(p, "dtFG")));
      PoeMoeda(d, "BDVALORRENDBRUTO", p, "vlrRendBruto");
      PoeMoeda(d, "BDVALORRENDTRIB", p, "vlrRendTrib");
      PoeMoeda(d, "BDVALORIR", p, "vlrIR");
      d->Post();
    }
    // The beneficiary's health-plan operators follow the payments of every group.
    for (const TXMLX_Node* o : Filhos(wBenef, "ideOpSaude")) {
      SetCamposChaveR4010();
      d->SetValue("BDIDEOPESAUDE", Variant(Texto(o, "nrInsc")));
      PoeMoeda(d, "BDVALORCONVENIO", o, "vlrSaude");
      d->Post();
    }
  }
}

void TSQLRelReinf::GetR4020PorRecibo(const TXMLX_Node* prCNPJBenef) {
  TClientDataSet* d = FDataSetR4020PorRecibo;
  const TXMLX_Node* wBenef = Acha(Acha(prCNPJBenef, "ideEstab"), "ideBenef");
  if (!wBenef) return;
  const std::string wCNPJ = Texto(wBenef, "cnpjBenef");
  const std::string wDoc = wCNPJ.empty() ? Texto(wBenef, "nmBenef")
                                         : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCNPJ);
  for (const TXMLX_Node* g : Filhos(wBenef, "idePgto")) {
    const std::string wNatureza = Texto(g, "natRend");
    for (const TXMLX_Node* p : Filhos(g, "infoPgto")) {
      d->Append();
      SetCamposChave(d);
      d->SetValue("BDCGCTER", Variant(wDoc));
      d->SetValue("BDDESCRENDIMENTO", Variant(wNatureza));
      d->SetValue("BDINTEGRADO", Variant(std::string("Sim")));
      d->SetValue("BDDATAGERACAO", FConsulta->FN("BDGERADO").AsVariant());
      d->SetValue("BDDATAFATOGERADOR", Variant(Texto(p, "dtFG")));
      PoeMoeda(d, "BDVALORRENDBRUTO", p, "vlrBruto");
      const TXMLX_Node* r = Acha(p, "retencoes");
      PoeMoeda(d, "BDVALORBASEIR", r, "vlrBaseIR");
      PoeMoeda(d, "BDVALORIR", r, "vlrIR");
      PoeMoeda(d, "BDVALORBASEAGREG", r, "vlrBaseAgreg");
      PoeMoeda(d, "BDVALORAGREG", r, "vlrAgreg");
      d->Post();
    }
  }
}

}  // namespace escrita
