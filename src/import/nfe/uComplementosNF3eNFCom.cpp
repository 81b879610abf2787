#include "import/nfe/uComplementosNF3eNFCom.h"

#include <vector>

#include "core/uClasses_YK.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovItemC590.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uComplementosNF3eNFCom_ {

// A child element's text ("" without the element).
std::string TextoNF3e(const TXMLX_Node* prNo, const char* prNome) {
  return prNo ? prNo->GetNodeValueByName_Str(prNome) : std::string();
}

// A whole number of the note (-1, not given, without the element); a text that is not one ends the
// note, as any unreadable value does.
int InteiroNF3e(const TXMLX_Node* prNo, const char* prNome) {
  const std::string w = Trim(TextoNF3e(prNo, prNome));
  return w.empty() ? -1 : StrToInt(w);
}

// The first element of that name under the note's root.
const TXMLX_Node* PrimeiroNF3e(const TXMLX_Node* prRaiz, const char* prNome) {
  return prRaiz ? prRaiz->GetFirstNodeName(prNome) : nullptr;
}

std::string CSTTresDigitos(const std::string& prCST) {
  std::string w = Trim(prCST);
  while (w.size() < 3) w = "0" + w;
  return w;
}

bool Devolvido(const TClientDataSet& p) { return p.AsCurrency("BDINDDEVOLUCAO") == Currency(1); }

// The CST text of a registry code of the product line (the writers look their code up by it).
std::string CSTDaLinha(TRegistroLeitura& prRegistro, TDAOFactory& prLinha, const char* prCodigo,
                       const char* prTexto) {
  const int wCodigo = prLinha.CampoInteiro(prCodigo);
  if (wCodigo <= 0) return "#";
  TDAOFactory* r = prRegistro.Busca(prLinha, prCodigo, {Variant(wCodigo)});
  return r ? Trim(r->CampoTexto(prTexto)) : std::string("#");
}

const char* const cSemClasseC510 =
    " é diferente das existentes na tabela 4.1.1 do Sped Fiscal, portanto essa informação não será importada para o "
    "registro C510.";
const char* const cSemClasseD510 =
    " é diferente das existentes na tabela 4.1.1 do Sped Fiscal, portanto a mesma não será importada.";

}  // namespace uComplementosNF3eNFCom_

using namespace uComplementosNF3eNFCom_;

TComplementosNF3eNFCom::TComplementosNF3eNFCom(TComponent*)
    : FClasses(std::make_unique<TRegistroLeitura>("select BDCODCLAENETEL from OKA_BASE_TTABCLASSENETEL")),
      FCSTPIS(std::make_unique<TRegistroLeitura>("select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS")),
      FCSTCof(std::make_unique<TRegistroLeitura>("select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF")) {}

TComplementosNF3eNFCom::~TComplementosNF3eNFCom() = default;

// ---- rules of the importer ---------------------------------------------------------------------------

bool TComplementosNF3eNFCom::GetModeloNF3e(bool prTelaNF3e, const std::string& prMod, const std::string& prArquivo,
                                           TInconsistencias_KVT* prInconsistencias) {
  if (!prTelaNF3e || Trim(prMod) == "66") return true;
  if (prInconsistencias)
    prInconsistencias->Add_Atencao("Arquivo" + prArquivo + " não corresponde a uma nota NF3-e!");
  return false;
}

std::string TComplementosNF3eNFCom::UnidadeNF3e(const std::string& prModelo, const std::string& prUnidade) {
  if (Trim(prModelo) != "66") return prUnidade;
  if (prUnidade == "1") return "kW";
  if (prUnidade == "2") return "kWh";
  return prUnidade;
}

std::string TComplementosNF3eNFCom::ClasseDoProduto(const TClientDataSet& prProduto) {
  const Variant v = prProduto.Value("BDCCLASS");
  if (v.IsNull()) return "";
  // The dataset keeps the classification as a number: its seven digits again.
  std::string w = std::to_string(prProduto.AsCurrency("BDCCLASS").Raw() / 10000);
  while (w.size() < 7) w = "0" + w;
  return w;
}

int TComplementosNF3eNFCom::GrupoClasse(const std::string& prClasse) {
  if (prClasse.size() <= 4) return 0;
  return StrToIntDef(prClasse.substr(0, prClasse.size() - 4), 0);
}

int TComplementosNF3eNFCom::CodigoClasse(const std::string& prClasse, TDAOFactory& prServido) {
  const int wClasse = StrToIntDef(prClasse, 0);
  if (wClasse <= 0) return 0;
  TDAOFactory* r = FClasses->Busca(prServido, "BDCODCLAENETEL", {Variant(wClasse)});
  return r ? r->CampoInteiro("BDCODCLAENETEL") : 0;
}

Currency TComplementosNF3eNFCom::TaxaDocumento(Currency prTaxa, bool& prAchou) {
  if (prAchou || prTaxa <= Currency()) return Currency();
  prAchou = true;
  return prTaxa;
}

void TComplementosNF3eNFCom::IniciaDocumento(const TXMLX_Node* prRaiz, int prCodEmp, int prChave,
                                             const std::string& prModelo) {
  FRaiz = prRaiz;
  FCodEmp = prCodEmp;
  FChave = prChave;
  FModelo = Trim(prModelo);
  FAchouPIS = FAchouCOFINS = false;
}

int TComplementosNF3eNFCom::NaturezaDaLinha(const TClientDataSet& p) const {
  const std::string wCFOP = Trim(p.AsString("bdCFOP"));
  if ((wCFOP == "5000000" || wCFOP == "1000000") && FNaturezaTela > 0) return FNaturezaTela;
  return StrToIntDef(wCFOP, 0);
}

// ---- C500, C590, C510 ----------------------------------------------------------------------------------

void TComplementosNF3eNFCom::SubstitutoC500(TImportacaoC500Padrao& w) {
  const TXMLX_Node* wSub = PrimeiroNF3e(FRaiz, "gSub");
  if (!wSub) return;
  const TXMLX_Node* wNF = wSub->GetFirstNodeName("gNF");
  const std::string wChave = Trim(wSub->GetNodeValueByName_Str("chNF3e"));
  if (!wChave.empty()) {
    w.SetModelo(66);
    w.SetChvDocERefLay(TChaveNFE::GetMask(wChave));
    w.SetHASHDOCREF("");
    w.SetSerie("");
    w.SetDocumento(0);
    w.SetPeriodo(0);
    return;
  }
  w.SetModelo(6);
  const std::string wSerie = TextoNF3e(wNF, "serie");
  const int wNumero = StrToIntDef(Trim(TextoNF3e(wNF, "nNF")), 0);
  const int wPeriodo = StrToIntDef(Trim(TextoNF3e(wNF, "CompetEmis")), 0);
  if (Trim(wSerie).empty() || wNumero == 0 || wPeriodo == 0) {
    w.SetHASHDOCREF(TextoNF3e(wNF, "hash115"));
    w.SetSerie("");
    w.SetDocumento(0);
    w.SetPeriodo(0);
  } else {
    w.SetSerie(wSerie);
    w.SetDocumento(wNumero);
    w.SetPeriodo(wPeriodo);
  }
}

void TComplementosNF3eNFCom::PreencheValoresPorcClass(TImportacaoC500Padrao& w, const TClientDataSet& p,
                                                      bool prEntrada) {
  const int g = GrupoClasse(ClasseDoProduto(p));
  const bool r = Devolvido(p);
  if (!r) {
    const Currency wValor = p.AsCurrency("bdVLRPROD");
    if (g >= 60 && g <= 65)
      w.SetVlrConsForLay(wValor);
    else if (g == 70 || g == 80 || g == 81 || (g >= 84 && g <= 87))
      w.SetVlrCobTerLay(wValor);
    else if (g == 560)
      w.SetEnergiaInjetada(wValor);
    else if (g == 590)
      w.SetOutrasDeducoes(wValor);
  }
  if (g == 560 || g == 590 || r) {
    w.SetSomaVlrContabNegativo(true);
    w.SetVl_BC_PISLay(-p.AsCurrency("bdBASEPIS"));
    w.SetVl_BC_CofinsLay(-p.AsCurrency("bdBASECOFINS"));
    w.SetVlrPISLay(-p.AsCurrency("bdVLRPIS"));
    w.SetVlrCofinsLay(-p.AsCurrency("bdVLRCOFINS"));
  }
  if (prEntrada) {
    const Currency z;
    if (p.AsCurrency("bdBASEPIS") == z && p.AsCurrency("bdALIQPIS") == z && p.AsCurrency("bdVLRPIS") == z)
      w.SetCodCSTPISLay("#");
    if (p.AsCurrency("bdBASECOFINS") == z && p.AsCurrency("bdALIQCOFINS") == z && p.AsCurrency("bdVLRCOFINS") == z)
      w.SetCodCSTCofinsLay("#");
  }
}

void TComplementosNF3eNFCom::AnaliticoC590(const TClientDataSet& p) {
  if (!FC590) return;
  TImportacaoMovItemEntC590& w = *FC590;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChave);
  w.SetCodNatLay(NaturezaDaLinha(p));
  w.SetVlrOperacaoLay(p.AsCurrency("bdVLRPROD"));
  w.SetCodCSTICMSLay(CSTTresDigitos(p.AsString("bdICMSCST")));
  w.SetBcICMSLay(p.AsCurrency("bdBASEICMS"));
  w.SetAliqICMSLay(p.AsCurrency("bdALIQICMS"));
  w.SetVlrICMSLay(FFCPNaICMS ? p.AsCurrency("bdVLRICMS") + p.AsCurrency("bdVLRFCP") : p.AsCurrency("bdVLRICMS"));
  const int g = GrupoClasse(ClasseDoProduto(p));
  if (g == 560 || g == 590 || Devolvido(p)) {
    w.SetSomaVlrContabNegativo(true);
    w.SetVlrOperacaoLay(-p.AsCurrency("bdVLRPROD"));
    w.SetBcICMSLay(-p.AsCurrency("bdBASEICMS"));
    w.SetVlrICMSLay(-p.AsCurrency("bdVLRICMS"));
  }
  const std::string wCST = Trim(p.AsString("bdICMSCST"));
  w.SetVlrNTribICMSLay(wCST == "20" || wCST == "70" ? p.AsCurrency("bdVLRPROD") - p.AsCurrency("bdBASEICMS")
                                                     : Currency());
  w.SetRegistro();
}

void TComplementosNF3eNFCom::SetDadosC500(const TClientDataSet& p, TDAOFactory& prLinha, bool prEntrada) {
  if (FModelo != "66") return;
  const TXMLX_Node* ide = PrimeiroNF3e(FRaiz, "ide");
  const TXMLX_Node* dest = PrimeiroNF3e(FRaiz, "dest");
  if (prEntrada) {
    if (!FC500Ent) return;
    TImportacaoC500Ent& w = *FC500Ent;
    w.InicializaVariaveis();
    w.SetCodEmpLay(FCodEmp);
    w.SetChaveLay(FChave);
    w.SetCodMunDestLay(InteiroNF3e(ide, "cMunFG"));
    w.SetFinDocELay(TextoNF3e(ide, "finNF3e"));
    w.SetIndDestLay(TextoNF3e(dest, "indIEDest"));
    w.SetCodCSTPISLay(CSTDaLinha(*FCSTPIS, prLinha, "BDCODCSTPIS", "BDCSTPIS"));
    w.SetVl_BC_PISLay(prLinha.CampoMoeda("BDBCPIS"));
    w.SetAliq_PISLay(TaxaDocumento(prLinha.CampoMoeda("BDALIQPIS"), FAchouPIS));
    w.SetVlrPISLay(prLinha.CampoMoeda("BDVLRPIS"));
    w.SetCodCSTCofinsLay(CSTDaLinha(*FCSTCof, prLinha, "BDCODCSTCOF", "BDCSTCOF"));
    w.SetVl_BC_CofinsLay(prLinha.CampoMoeda("BDBCCOFINS"));
    w.SetAliq_CofinsLay(TaxaDocumento(prLinha.CampoMoeda("BDALIQCOFINS"), FAchouCOFINS));
    w.SetVlrCofinsLay(prLinha.CampoMoeda("BDVLRCOFINS"));
    SubstitutoC500(w);
    PreencheValoresPorcClass(w, p, true);
    w.SetRegistro();
    AnaliticoC590(p);
    return;
  }
  if (!FC500Sai) return;
  TImportacaoC500Sai& w = *FC500Sai;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChave);
  const TXMLX_Node* a = PrimeiroNF3e(FRaiz, "acessante");
  if (a) {
    w.SetCodTensaoLay(InteiroNF3e(a, "tpGrpTensao"));
    w.SetTipoLigacaoLay(InteiroNF3e(a, "tpFase"));
    w.SetCodCtaLay(TextoNF3e(a, "tpClasse"));
  }
  w.SetFinDocELay(TextoNF3e(ide, "finNF3e"));
  w.SetIndDestLay(TextoNF3e(dest, "indIEDest"));
  w.SetCodMunDestLay(InteiroNF3e(ide, "cMunFG"));
  const std::string wAcesso = Trim(TextoNF3e(a, "tpAcesso"));
  w.SetCODTIPOCLILay(wAcesso == "2" ? "21" : wAcesso == "4" ? "22" : wAcesso == "5" ? "23" : "13");
  SubstitutoC500(w);
  PreencheValoresPorcClass(w, p, false);
  w.SetRegistro();
}

void TComplementosNF3eNFCom::ItemClasse(const TClientDataSet& p, TDAOFactory& prLinha, TDAOFactory& d,
                                        const std::string& prMensagem) {
  const std::string wClasse = ClasseDoProduto(p);
  const int wCodigo = CodigoClasse(wClasse, prLinha);
  if (wCodigo > 0) {
    d.FieldByName("BDCODCLAENETEL").SetAsInteger(wCodigo);
  } else if (FInconsistencias) {
    FInconsistencias->Add_Atencao("A classificação do item Chave \"" + prLinha.CampoTexto("BDCHAVE") + "\"" +
                                  prMensagem);
  }
}

void TComplementosNF3eNFCom::SetDadosC510(const TClientDataSet& p, TDAOFactory& prLinha, TDAOFactory* prC510) {
  if (!prC510) return;
  TDAOFactory& d = *prC510;
  d.Append();
  if (TField* f = d.FindField("BDSESSAO")) f->SetAsInteger(FSessao);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  for (const char* c : {"BDCHAVE", "BDORDEM", "BDORDEMPRO"}) d.FieldByName(c).SetAsInteger(prLinha.CampoInteiro(c));
  ItemClasse(p, prLinha, d, cSemClasseC510);
  const std::string wClasse = ClasseDoProduto(p);
  d.FieldByName("BDDEVOLUCAO").SetAsString((!wClasse.empty() && wClasse[0] == '5') || Devolvido(p) ? "TRUE" : "FALSE");
  d.FieldByName("BDINDREC").SetAsInteger(0);
  d.Post();
}

// ---- D500, D590, D510 ----------------------------------------------------------------------------------

void TComplementosNF3eNFCom::SubstitutoD500(TImportacaoD500Padrao& w) {
  int wModelo = -1, wNumero = -1, wPeriodo = -1;
  std::string wChave, wHash, wSerie;
  if (const TXMLX_Node* s = PrimeiroNF3e(FRaiz, "gSub")) {
    if (const TXMLX_Node* g = s->GetFirstNodeName("gNF")) {
      wModelo = StrToIntDef(Trim(g->GetNodeValueByName_Str("mod")), -1);
      wChave = s->GetNodeValueByName_Str("chNFCom");
      wHash = g->GetNodeValueByName_Str("hash115");
      wSerie = g->GetNodeValueByName_Str("serie");
      wNumero = StrToIntDef(Trim(g->GetNodeValueByName_Str("nNF")), -1);
      wPeriodo = StrToIntDef(Trim(g->GetNodeValueByName_Str("CompetEmis")), -1);
    }
    if (Trim(wChave).empty()) {
      wChave = s->GetNodeValueByName_Str("chNFCom");
      if (!Trim(wChave).empty()) wModelo = 62;
    }
  }
  if (wModelo == 21 || wModelo == 22) {
    w.SetModelo(wModelo == 21 ? 0 : 1);
    w.SetHash(wHash);
    w.SetSerie(wSerie);
    w.SetNumero(wNumero);
    w.SetReferencia(wPeriodo);
  } else if (wModelo == 62) {
    w.SetModelo(2);
    w.SetChaveNF(TChaveNFE::GetMask(Trim(wChave)));
  }
}

void TComplementosNF3eNFCom::AnaliticoD590(const TClientDataSet& p) {
  if (!FD590) return;
  TImportacaoMovItemEntD590& w = *FD590;
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChave);
  w.SetCodNatLay(NaturezaDaLinha(p));
  if (p.AsInteger("BDINDSEMCST") != 1) {
    w.SetCodCSTICMSLay(CSTTresDigitos(p.AsString("bdICMSCST")));
    w.SetVlrOperacaoLay(p.AsCurrency("bdVLRPROD"));
  }
  w.SetBcICMSLay(p.AsCurrency("bdBASEICMS"));
  w.SetAliqICMSLay(p.AsCurrency("bdALIQICMS"));
  w.SetVlrICMSLay(p.AsCurrency("bdVLRICMS"));
  const std::string wCST = Trim(p.AsString("bdICMSCST"));
  w.SetVlrNTribICMSLay(wCST == "20" || wCST == "70" ? p.AsCurrency("bdVLRPROD") - p.AsCurrency("bdBASEICMS")
                                                     : Currency());
  w.SetRegistro(true);
}

void TComplementosNF3eNFCom::SetDadosD600(const TClientDataSet& p, TDAOFactory& prLinha, bool prEntrada) {
  if (FModelo != "62") return;
  TImportacaoD500Padrao* w = prEntrada ? static_cast<TImportacaoD500Padrao*>(FD500Ent) : FD500Sai;
  if (!w) return;
  const TXMLX_Node* wAssinante = PrimeiroNF3e(FRaiz, "assinante");
  const TXMLX_Node* ide = PrimeiroNF3e(FRaiz, "ide");
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(FChave);
  if (wAssinante) {
    w->SetIDCONSASSILay(wAssinante->GetNodeValueByName_Str("iCodAssinante"));
    const int t = StrToIntDef(Trim(wAssinante->GetNodeValueByName_Str("tpAssinante")), 0);
    if (t >= 1 && t <= 8)
      w->SetTipoCliente(t + 4);
    else if (t == 99)
      w->SetTipoCliente(13);
    if (p.AsInteger("BDINDSEMCST") == 0)
      w->SetVlrSerLay(p.AsCurrency("bdVLRPROD"));
    else if (p.AsInteger("BDINDSEMCST") == 1)
      w->SetVlrSerNaoTribLay(p.AsCurrency("bdVLRPROD"));
    w->SetNRFATCOMERLay(wAssinante->GetNodeValueByName_Str("nContrato"));
  }
  if (ide) {
    const std::string f = Trim(ide->GetNodeValueByName_Str("finNFCom"));
    if (f == "0")
      w->SetFinalidade(0);
    else if (f == "3")
      w->SetFinalidade(1);
    else if (f == "4")
      w->SetFinalidade(2);
    w->SetFaturamento(StrToIntDef(Trim(ide->GetNodeValueByName_Str("tpFat")), -1));
  }
  if (prEntrada) {
    if (const int c = CodigoClasse(ClasseDoProduto(p), prLinha); c > 0) w->SetClasse(c);
    w->SetVlrPISLay(prLinha.CampoMoeda("BDVLRPIS"));
    w->SetCSTPISLay(CSTDaLinha(*FCSTPIS, prLinha, "BDCODCSTPIS", "BDCSTPIS"));
    w->SetVl_BC_PISLay(prLinha.CampoMoeda("BDBCPIS"));
    w->SetAliq_PISLay(TaxaDocumento(prLinha.CampoMoeda("BDALIQPIS"), FAchouPIS));
    w->SetVlrCofinsLay(prLinha.CampoMoeda("BDVLRCOFINS"));
    w->SetCSTCofLay(CSTDaLinha(*FCSTCof, prLinha, "BDCODCSTCOF", "BDCSTCOF"));
    w->SetVl_BC_CofLay(prLinha.CampoMoeda("BDBCCOFINS"));
    w->SetAliq_CofLay(TaxaDocumento(prLinha.CampoMoeda("BDALIQCOFINS"), FAchouCOFINS));
    SubstitutoD500(*w);
    w->SetVlrOutDespLay(p.AsCurrency("bdVLRDESPESAS"));
    w->SetRegistro();
    AnaliticoD590(p);
    return;
  }
  if (ide) {
    const TXMLX_Node* wPre = ide->GetChildByName("indPrePago");
    const std::string v = wPre ? Trim(wPre->FValue) : std::string();
    w->SetPagamento(!wPre ? 1 : v == "1" ? 0 : StrToIntDef(v, 1));
    SubstitutoD500(*w);
    w->SetVlrOutDespLay(p.AsCurrency("bdVLRDESPESAS"));
  }
  w->SetRegistro();
}

void TComplementosNF3eNFCom::SetDadosD510(const TClientDataSet& p, TDAOFactory& prLinha, TDAOFactory* prD510,
                                          bool prNotaEntrada) {
  if (prNotaEntrada || !prD510) return;
  TDAOFactory& d = *prD510;
  d.Append();
  if (TField* f = d.FindField("BDSESSAO")) f->SetAsInteger(FSessao);
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  for (const char* c : {"BDCHAVE", "BDORDEM", "BDORDEMPRO"}) d.FieldByName(c).SetAsInteger(prLinha.CampoInteiro(c));
  ItemClasse(p, prLinha, d, cSemClasseD510);
  d.FieldByName("BDINDREC").SetAsInteger(0);
  d.Post();
}

// ---- C595/C597 ------------------------------------------------------------------------------------------

bool TComplementosNF3eNFCom::ModeloComC595(const std::string& prModeloEntrada, const std::string& prModeloSaida) {
  for (const std::string& m : {Trim(prModeloEntrada), Trim(prModeloSaida)})
    if (m == "6" || m == "06" || m == "28" || m == "29" || m == "66") return true;
  return false;
}

void TComplementosNF3eNFCom::SetDadosC595(TImportacaoC195Padrao& prC195, TImportacaoC197Padrao& prC197,
                                          TOKA_EMP_TC195PADRAOMGR* prC595, TDAOFactory* prMovPro,
                                          TImportacaoMovProPadrao* prImportacaoMovPro, TDAOFactory* prItem,
                                          bool prEntrada) {
  if (!prC595) return;
  prC195.SetDaoC195(prC595);
  prC195.SetDaoMovPro(prMovPro);
  prC195.SetImportacaoMovPro(prImportacaoMovPro);
  prC197.SetDaoItem(prItem);
  prC197.SetOrigemProduto(prEntrada ? topEntrada : topSaida);
  prC195.SetImportacaoC197(&prC197);
  prC195.LancaNovoRegistro(true, false, false, false);
  prC195.AgruparC595();
}

}  // namespace escrita
