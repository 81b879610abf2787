// One CT-e of the CT-e importer: its groups, its side, its participants, its header and item line,
// and its transport registers (D100 of both sides; D160, D162 and D130 of exits).

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/uClasses_YK.h"
#include "core/uDigitoVerificador.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uObservacoesGeradasImportacao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

namespace uXMLImportCTeDocumento_ {

bool AutomaticaCTe(TTipoImportacaoAutomatica prTipo) {
  return prTipo == tiaPulvo || prTipo == tiaTrovo || prTipo == tiaIntegracaoArquivosCliente;
}

std::string CFOPSeteDigitos(const std::string& prCFOP) {
  std::string c = SoNumeros(prCFOP);
  if (c.size() < 7) c += std::string(7 - c.size(), '0');
  return c.substr(0, 7);
}

}  // namespace uXMLImportCTeDocumento_

using namespace uXMLImportCTeDocumento_;

// ---- values of the document --------------------------------------------------------------------

std::string TXMLImportCTe::TextoCTe(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? Trim(prNode->GetNodeValueByName_Str(prNome)) : std::string();
}

Currency TXMLImportCTe::MoedaCTe(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? prNode->GetNodeValueByName_Num(prNome) : Currency();
}

int TXMLImportCTe::InteiroCTe(const TXMLX_Node* prNode, std::string_view prNome) { return StrToIntDef(TextoCTe(prNode, prNome), 0); }

TDateTime TXMLImportCTe::DataCTe(const TXMLX_Node* prNode, std::string_view prNome) {
  const std::string t = TextoCTe(prNode, prNome);
  if (t.empty()) return TDateTime();
  const int a = t.size() >= 10 ? StrToIntDef(t.substr(0, 4), 0) : 0;
  const int m = t.size() >= 10 ? StrToIntDef(t.substr(5, 2), 0) : 0;
  const int d = t.size() >= 10 ? StrToIntDef(t.substr(8, 2), 0) : 0;
  // A day the month lacks (30/02) is named as any other unreadable date.
  TDateTime w;
  if (a < 1900 || !TryEncodeDate(a, m, d, w))
    throw EConvertError("data inválida no elemento " + std::string(prNome) + ": " + t);
  return w;
}


// ---- helpers -----------------------------------------------------------------------------------

std::string TXMLImportCTe::CFOPEntrada(const std::string& prCFOP) {
  std::string c = CFOPSeteDigitos(prCFOP);
  if (c == "7358000") return "3353000";
  if (!c.empty() && c[0] >= '5' && c[0] <= '7') c[0] = static_cast<char>(c[0] - 4);
  return c;
}

std::string TXMLImportCTe::fTrataNomCid(const std::string& prNome) {
  std::string w = prNome;
  if (const auto p = w.find('('); p != std::string::npos) w = w.substr(0, p);
  w = Trim(w);
  const std::string wPrimeiro = w;
  while (w.find('-') != std::string::npos) w = Trim(w.substr(w.find('-') + 1));
  return w.empty() ? wPrimeiro : Trim(w);
}

std::string TXMLImportCTe::RemoveAcento(const std::string& prTexto) {
  // UTF-8 letters of Portuguese (two bytes, lead 0xC3) to their base letter; other text kept.
  static const char* const cBase = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  std::string r;
  for (size_t i = 0; i < prTexto.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(prTexto[i]);
    if (c == 0xC3 && i + 1 < prTexto.size()) {
      const unsigned char d = static_cast<unsigned char>(prTexto[i + 1]);
      if (d >= 0x80 && d <= 0xBF) {
        r += cBase[d - 0x80];
        ++i;
        continue;
      }
    }
    r += static_cast<char>(c);
  }
  return r;
}

void TXMLImportCTe::SetDDDFoneConfig(const std::string& prFone, std::string& prDDD, std::string& prNumero) {
  prDDD.clear();
  prNumero.clear();
  const std::string f = Trim(prFone);
  if (f.empty()) return;
  auto Parte = [&f](size_t prInicio, size_t prTamanho) {
    return prInicio < f.size() ? f.substr(prInicio, prTamanho) : std::string();
  };
  if (f.size() == 8) {
    prNumero = Parte(0, 4) + "-" + Parte(4, 4);
    return;
  }
  const size_t o = f[0] == '0' ? 1 : 0;
  prDDD = Parte(o, 2);
  prNumero = Parte(o + 2, 4) + "-" + Parte(o + 6, 4);
}

int TXMLImportCTe::IndicadorFrete(int prToma, bool prEntrada, TDateTime prEmissao) {
  if (prToma < 0) return -1;
  const bool wAntigo = prEmissao.Value != 0 && FormatDateTime("yyyymmdd", prEmissao) <= "20120630";
  switch (prToma) {
    case 0: return wAntigo ? 1 : 0;
    case 1:
    case 2: return wAntigo ? 0 : (prEntrada ? 1 : 2);
    case 3: return wAntigo ? 2 : (prEntrada ? 2 : 1);
    default: return 2;
  }
}

std::string TXMLImportCTe::GetEspecieTabela(const std::string& prModelo) {
  return VincModEspDAO ? VincModEspDAO->GetEspecieModelo(prModelo) : std::string();
}

std::string TXMLImportCTe::GetNumeroCTe() {
  if (FNumeroCTe.empty() && FNodeCTe_infCte)
    if (const TXMLX_Node* a = FNodeCTe_infCte->AttributeByName("Id")) FNumeroCTe = TChaveNFE::DoId(a->FValue);
  return FNumeroCTe;
}

bool TXMLImportCTe::CTEAnulacao(const std::string& prCFOP, const std::string& prCNPJEmitente) const {
  return !FCNPJEmpresa.empty() && SoNumeros(prCNPJEmitente) == FCNPJEmpresa && (prCFOP == "1206" || prCFOP == "2206");
}

bool TXMLImportCTe::AddInconsistencia(TTipoImpNota prLado) {
  if (!(prLado == tnEntrada ? FCTeSemCidEnt : prLado == tnSaida && FCTeSemCidSai)) return false;
  static const int cModelos[] = {7, 8, 9, 10, 11, 26, 27, 57, 63, 67};
  const int wModelo = InteiroCTe(FNodeCTe_ide, "mod");
  if (std::find(std::begin(cModelos), std::end(cModelos), wModelo) == std::end(cModelos)) return false;
  return InteiroCTe(FNodeCTe_ide, "cMunIni") == 0 || InteiroCTe(FNodeCTe_ide, "cMunFim") == 0;
}

// ---- the document's groups and participants --------------------------------------------------------

void TXMLImportCTe::SetNodosCTe() {
  TXMLX_Node* I = FNodeCTe_infCte;
  FNodeCTe_ide = PesquisaNodeDoc(I, "ide");
  FNodeCTe_emit = PesquisaNodeDoc(I, "emit");
  FNodeCTe_rem = PesquisaNodeDoc(I, "rem");
  FNodeCTe_dest = PesquisaNodeDoc(I, "dest");
  FNodeCTe_exped = PesquisaNodeDoc(I, "exped");
  FNodeCTe_receb = PesquisaNodeDoc(I, "receb");
  FNodeCTe_toma = PesquisaNodeDoc(FNodeCTe_ide, "toma4");
  if (!FNodeCTe_toma && TextoCTe(FNodeCTe_ide, "mod") == "67") FNodeCTe_toma = I ? I->GetChildByName("toma") : nullptr;
  FNodeCTe_vPrest = PesquisaNodeDoc(I, "vPrest");
  FNodeCTe_imp = PesquisaNodeDoc(I, "imp");
  const TXMLX_Node* wICMS = PesquisaNodeDoc(FNodeCTe_imp, "ICMS");
  FNodeCTe_ICMS00 = PesquisaNodeDoc(wICMS, "ICMS00");
  FNodeCTe_infCTeNorm = PesquisaNodeDoc(I, "infCTeNorm");
  FNodeCTe_infCarga = PesquisaNodeDoc(FNodeCTe_infCTeNorm, "infCarga");
  TXMLX_Node* wRaiz = I;
  while (wRaiz && wRaiz->FParentNode) wRaiz = wRaiz->FParentNode;
  const TXMLX_Node* wProt = PesquisaNodeDoc(wRaiz, "protCTe");
  FNodeCTe_infProt = PesquisaNodeDoc(wProt, "infProt");
  FNodeCTe_total = I ? I->GetChildByName("total") : nullptr;
  FIsSimplificado = FNodeCTe_total != nullptr;
  if (FIsSimplificado) {
    FNodeCTe_vPrest = PesquisaNodeDoc(I, "det");
    FNodeCTe_toma = I->GetChildByName("toma");
  }
}

int TXMLImportCTe::GetToma() const {
  if (FIsSimplificado) return 4;
  for (const char* g : {"toma03", "toma3"})
    if (const TXMLX_Node* t = PesquisaNodeDoc(FNodeCTe_ide, g)) return StrToIntDef(TextoCTe(t, "toma"), -1);
  if (FNodeCTe_toma) {
    const std::string t = TextoCTe(FNodeCTe_toma, "toma");
    return t.empty() ? 4 : StrToIntDef(t, 4);
  }
  return -1;
}

TXMLImportCTe::TParticipanteCTe& TXMLImportCTe::Papel(TTipoCNPJ prTipo) {
  return FPapeis[std::clamp(static_cast<int>(prTipo), 0, 5)];
}

std::string TXMLImportCTe::GetCNPJ(TTipoCNPJ prTipo) {
  const TXMLX_Node* g = nullptr;
  switch (prTipo) {
    case tcEmit: g = FNodeCTe_emit; break;
    case tcDest: g = FNodeCTe_dest; break;
    case tcRemet: g = FNodeCTe_rem; break;
    case tcExped: g = FNodeCTe_exped; break;
    case tcTomad: g = FNodeCTe_toma; break;
    case tcReceb: g = FNodeCTe_receb; break;
  }
  std::string r = SoNumeros(TextoCTe(g, "CNPJ"));
  if (r == "00000000000000") r.clear();
  if (r.empty() && prTipo != tcEmit) r = SoNumeros(TextoCTe(g, "CPF"));
  return r;
}

void TXMLImportCTe::LeParticipante(TTipoCNPJ prTipo, const TXMLX_Node* prGrupo, const char* prEndereco,
                                   bool prApelidoFantasia) {
  TParticipanteCTe& p = Papel(prTipo);
  p = TParticipanteCTe();
  if (!prGrupo || !ImpCadTerceiros) return;
  const TXMLX_Node* e = prGrupo->GetChildByName(prEndereco);
  TImportacaoCadTerceiros* W = ImpCadTerceiros;
  W->InicializaVariaveis();
  W->SetApelido("");
  std::string wDoc = TextoCTe(prGrupo, "CNPJ");
  if (wDoc.empty()) wDoc = TextoCTe(prGrupo, "CPF");
  W->SetCNPJ(wDoc);
  const std::string wNome = TextoCTe(prGrupo, "xNome");
  W->SetNome(wNome);
  W->SetIE(TextoCTe(prGrupo, "IE"));
  W->SetEmail(TextoCTe(prGrupo, "email"));
  std::string wUF = TextoCTe(e, "UF");
  if (e) {
    W->SetNomeCidade(TextoCTe(e, "xMun"));
    W->SetEndereco(TextoCTe(e, "xLgr"));
    W->SetNumero(TextoCTe(e, "nro"));
    W->SetBairro(TextoCTe(e, "xBairro"));
    W->SetComplemento(TextoCTe(e, "xCpl"));
    W->SetCodCid(InteiroCTe(e, "cMun"));
    const std::string wCEP = TextoCTe(e, "CEP");
    W->SetCEP(wCEP.size() == 8 ? wCEP.substr(0, 5) + "-" + wCEP.substr(5) : wCEP);
  }
  std::string wDDD, wFone;
  SetDDDFoneConfig(TextoCTe(e ? e : prGrupo, "fone").empty() ? TextoCTe(prGrupo, "fone") : TextoCTe(e, "fone"), wDDD,
                   wFone);
  W->SetDDD(wDDD);
  W->SetFone(wFone);
  if (SoNumeros(wDoc).empty()) wUF = "EX";
  W->SetSiglaUF(wUF);
  std::string wApelido = prApelidoFantasia ? TextoCTe(prGrupo, "xFant") : std::string();
  if (wApelido.empty()) wApelido = CortaTextoUtf8(wNome, 20);
  W->SetApelido(wApelido);
  W->SetCodTipo(108);
  p.Codigo = W->SetRegistro();
  p.AltCodigo = 1;
  p.Nome = wNome;
  p.UF = wUF;
  p.CNPJ = W->GetCNPJ();
  p.IE = W->GetIERegistro();
  p.Lido = true;
}

const TXMLImportCTe::TParticipanteCTe& TXMLImportCTe::ParticipanteSaida() {
  switch (FToma) {
    case -1:
    case 0: return Papel(tcRemet);
    case 1: return Papel(tcExped);
    case 2: return Papel(tcReceb);
    case 3: return Papel(tcDest);
    default: return Papel(tcTomad);
  }
}

// ---- the document ------------------------------------------------------------------------------

void TXMLImportCTe::ExtraiDados() {
  for (auto& p : FPapeis) p = TParticipanteCTe();
  FNumeroCTe.clear();
  FNotaSubcontratada = FAnulacao = false;
  FChaveNotaEnt = FChaveNotaSai = 0;
  FSaidaExistia = false;
  FOrdemCarTrans = 0;
  FIBSCBS = TValoresIBSCBS();
  SetNodosCTe();
  const std::string wChave = GetNumeroCTe();
  if (FApenasProtocolada && TextoCTe(FNodeCTe_infProt, "cStat").empty()) {
    Atencao("Nota não importada: CT-e " + wChave +
            " não é um documento protocolado. O parâmetro Importar somente XMLs de documentos protocolados está ativo. "
            "(Configrações / Gerais...)");
    return;
  }
  // The key reaches the database only as 44 checked digits.
  if (!TChaveNFE::ValidarChaveNFE(wChave)) {
    Atencao("CT-e não importado: a chave de acesso \"" + wChave + "\" do arquivo " + NomeSemPasta() + " não é válida.");
    return;
  }
  // So must the numbers of its parties: a wrong check digit would book a participant that does not exist.
  for (const auto& [wNo, wPapel] : {std::pair{FNodeCTe_emit, "emitente"}, std::pair{FNodeCTe_rem, "remetente"},
                                    std::pair{FNodeCTe_exped, "expedidor"}, std::pair{FNodeCTe_receb, "recebedor"},
                                    std::pair{FNodeCTe_dest, "destinatário"}, std::pair{FNodeCTe_toma, "tomador"}})
    for (const char* wTag : {"CNPJ", "CPF"})
      if (const std::string w =
              wNo ? DigitoVerificadorErrado(std::string(wTag) + " do " + wPapel, Trim(TextoCTe(wNo, wTag))) : std::string();
          !w.empty()) {
        Atencao("CT-e não importado: " + w + " no CT-e " + wChave + ".", std::to_string(FIDPulvo));
        return;
      }
  // The taker's role.
  const int wTomaXML = GetToma();
  TTipoCNPJ wPapelToma = tcTomad;
  switch (FIsSimplificado ? 4 : wTomaXML) {
    case 0: wPapelToma = tcRemet; break;
    case 1: wPapelToma = tcExped; break;
    case 2: wPapelToma = tcReceb; break;
    case 3: wPapelToma = tcDest; break;
    default: wPapelToma = tcTomad; break;
  }
  const std::string wCFOP = CFOPSeteDigitos(TextoCTe(FNodeCTe_ide, "CFOP")).substr(0, 4);
  if (FSomenteLeitura) FCNPJEntrada = GetCNPJ(wPapelToma);
  FCNPJEmitente = GetCNPJ(tcEmit);
  auto DaEmpresa = [this](TTipoCNPJ t) { return !FCNPJEmpresa.empty() && GetCNPJ(t) == FCNPJEmpresa; };
  TTipoImpNota wLado = tnNenhum;
  // An entry is the tomador's: who took the service (and pays for it) books the freight, not a
  // sender or recipient of the cargo that did not take it.
  if (CTEAnulacao(wCFOP, GetCNPJ(tcEmit)))
    wLado = tnEntrada;
  else if (DaEmpresa(tcEmit))
    wLado = tnSaida;
  else if (DaEmpresa(tcTomad) || DaEmpresa(wPapelToma))
    wLado = tnEntrada;
  else
    for (TTipoCNPJ t : {tcRemet, tcDest, tcExped, tcReceb})
      if (DaEmpresa(t)) {
        Atencao("O CT-e '" + wChave + "' foi ignorado, pois a empresa " + std::to_string(FCodEmp) + " é " +
                    (t == tcRemet ? "remetente" : t == tcDest ? "destinatária" : t == tcExped ? "expedidora" : "recebedora") +
                    " da carga, não a tomadora do serviço",
                std::to_string(FIDPulvo));
        return;
      }
  if (wLado == tnNenhum) {
    if (!FImportarCTeSai) {
      Atencao("O CT-e '" + wChave + "' foi ignorado, pois não é referente a empresa " + std::to_string(FCodEmp),
              std::to_string(FIDPulvo));
      return;
    }
    wLado = tnSaida;
    FNotaSubcontratada = true;
  }
  // A capture-service document the plan refuses without its cities.
  if (FIDPulvo > 0 && AddInconsistencia(wLado)) {
    Atencao("Documento " + TextoCTe(FNodeCTe_ide, "nCT") + " sem cidade origem ou destino informado nos dados D100.",
            std::to_string(FIDPulvo));
    return;
  }
  // A document the company already stored is not written again.
  if (ExisteNotaBase(wChave, true, Variant())) {
    Atencao("O CT-e '" + wChave + "' já está lançado na empresa " + std::to_string(FCodEmp) + ".");
    return;
  }
  const bool wEntrada = wLado == tnEntrada;
  FCIFFOB = wEntrada ? FModFreteEnt : FModFreteSai;
  FToma = wTomaXML;
  if (FToma == 0) FCIFFOB = 0;
  if (FToma == 3) FCIFFOB = 1;
  auto LeTomador = [this]() {
    switch (FToma) {
      case 1: LeParticipante(tcExped, FNodeCTe_exped, "enderExped", false); break;
      case 2: LeParticipante(tcReceb, FNodeCTe_receb, "enderReceb", false); break;
      case 4: LeParticipante(tcTomad, FNodeCTe_toma, "enderToma", true); break;
      default: break;
    }
  };
  const bool wOS = TextoCTe(FNodeCTe_ide, "mod") == "67";
  auto LeDestinatarioRemetente = [&]() {
    if (FNodeCTe_dest || !wOS) LeParticipante(tcDest, FNodeCTe_dest, "enderDest", false);
    else LeParticipante(tcDest, FNodeCTe_toma, "enderToma", false);
    if (FNodeCTe_rem || !wOS) LeParticipante(tcRemet, FNodeCTe_rem, "enderReme", true);
    else LeParticipante(tcRemet, FNodeCTe_toma, "enderToma", true);
  };
  if (!wEntrada) {
    LeDestinatarioRemetente();
    LeTomador();
    if (!SetDadosNotaSaida()) return;
    FIBSCBS = LeIBSCBS(FNodeCTe_imp);
    SetDadosMovIBSCBS(ImportacaoMovIBSCBSSai, FChaveNotaSai, FIBSCBS);
    SetDadosItem(ImportacaoItemSaida, FChaveNotaSai, false);
    SetDadosD100(ImportacaoD100Sai, FChaveNotaSai, false);
    if (FSaidaExistia) return;
    if (!FSpedICMS) {
      SetDadosConhecimentoTransporteSintegra();
      SetDadosCargaTransportadaSintegra();
      return;
    }
    SetDadosD160CargaTrans();
    SetDadosCargaTransportadaD162();
    SetDadosD130ComplCon();
    return;
  }
  FAnulacao = CTEAnulacao(wCFOP, GetCNPJ(tcEmit));
  if (FAnulacao) {
    LeDestinatarioRemetente();
    LeTomador();
  } else {
    LeParticipante(tcEmit, FNodeCTe_emit, "enderEmit", true);
  }
  if (!SetDadosNotaEntrada()) return;
  FIBSCBS = LeIBSCBS(FNodeCTe_imp);
  SetDadosMovIBSCBS(ImportacaoMovIBSCBSEnt, FChaveNotaEnt, FIBSCBS);
  SetDadosItem(ImportacaoItemEntrada, FChaveNotaEnt, true);
  SetDadosD100(ImportacaoD100Ent, FChaveNotaEnt, true);
}

// ---- headers -----------------------------------------------------------------------------------

bool TXMLImportCTe::PassaFiltroData(TDateTime prEmissao, bool prEntrada) const {
  const TDateTime wIni = GetDataIniPeriodo(), wFim = GetDataFimPeriodo();
  if (wIni.Value <= 0 || wFim.Value <= 0) return true;
  const bool wAutomatica = AutomaticaCTe(FTipoImportacaoAutomatica);
  if (prEntrada) {
    if (prEmissao.Value > wFim.Value) return false;
    return wAutomatica || prEmissao.Value >= wIni.Value || FDataRefEnt.Value > 0;
  }
  return wAutomatica || (prEmissao.Value >= wIni.Value && prEmissao.Value <= wFim.Value);
}

void TXMLImportCTe::CabecalhoComum(TImportacaoLancamentoEntSai* prCab, bool& prCancelado) {
  const TXMLX_Node* I = FNodeCTe_ide;
  const std::string wModelo = TextoCTe(I, "mod");
  prCab->SetModeloLay(wModelo);
  prCab->SetSerieLay(TextoCTe(I, "serie"));
  prCab->SetNumDocIniLay(Variant(TextoCTe(I, "nCT")));
  prCab->SetNumDocFimLay(Variant(TextoCTe(I, "nCT")));
  prCab->SetDataEmissaoLay(FDataEmi);
  const std::string wPag = TextoCTe(I, "forPag");
  prCab->SetCondPgtoLay(wPag.empty() ? 0 : StrToIntDef(wPag, 0));
  prCab->SetEspecieLay(GetEspecieTabela(wModelo));
  prCab->SetCodTipoLay(108);
  prCab->SetChaveNFeLay(TChaveNFE::GetMask(GetNumeroCTe()));
  if (FIDPulvo > 0) prCab->SetIDPulvo(FIDPulvo);
  const std::string wStatus = TextoCTe(FNodeCTe_infProt, "cStat");
  prCancelado = wStatus == "101";
  if (prCancelado) {
    prCab->SetCodSitNFLay(2);
    TDateTime wCanc = DataCTe(FNodeCTe_infProt, "dhRecbto");
    if (wCanc.Value <= 0 && FTipoImportacaoAutomatica == tiaPulvo) wCanc = FDataEmi;
    if (wCanc.Value > 0) prCab->SetDataCancLay(wCanc);
    if (FZeraCancelada) prCab->SetValorNotaLay(Currency());
  } else if (wStatus == "102") {
    prCab->SetCodSitNFLay(5);
  } else if (FNotaSubcontratada) {
    prCab->SetCodSitNFLay(8);
    prCab->SetEmitenteLay(1);
  } else {
    prCab->SetCodSitNFLay(0);
  }
}

bool TXMLImportCTe::SetDadosNotaEntrada() {
  if (!FNodeCTe_ide || !ImportacaoLancamentoEntrada) return false;
  FDataEmi = DataCTe(FNodeCTe_ide, "dhEmi");
  if (!PassaFiltroData(FDataEmi, true)) return false;
  TImportacaoLancamentoEntrada* E = ImportacaoLancamentoEntrada;
  E->InicializaVariaveis();
  E->SetCodEmpLay(FCodEmp);
  const TParticipanteCTe& p = FAnulacao ? Papel(tcDest) : Papel(tcEmit);
  E->SetCodTerLay(p.Codigo);
  E->SetUFTerLay(p.UF);
  if (!p.CNPJ.empty()) E->SetCNPJTerLay(p.CNPJ);
  E->SetAltCodTerLay(p.AltCodigo);
  E->SetEmitenteLay(1);
  E->SetCIFFOBLay(FCIFFOB);
  bool wCancelado = false;
  CabecalhoComum(E, wCancelado);
  const Currency wTPrest = MoedaCTe(FNodeCTe_vPrest, "vTPrest");
  if (wTPrest.Raw() > 0) E->SetVlrBC(wTPrest);
  else if (FNodeCTe_ICMS00) E->SetVlrBC(MoedaCTe(FNodeCTe_ICMS00, "vBC"));
  const TDateTime wEntrada = FDataRefEnt.Value > 0 && GetDataIniPeriodo().Value > FDataEmi.Value ? FDataRefEnt : FDataEmi;
  E->SetDataEntradaEntLay(wEntrada);
  E->SetRefLanLay(YearOf(wEntrada) * 100 + MonthOf(wEntrada));
  FDataDFe = wEntrada;
  E->SetRegistro(false, false);
  FChaveNotaEnt = E->GetChaveLancamento();
  if (FChaveNotaEnt > 0) FEscritos.push_back({LancamentoEntradaDAO, FChaveNotaEnt});
  SetDadosRetencao(true);
  return FChaveNotaEnt > 0;
}

bool TXMLImportCTe::SetDadosNotaSaida() {
  if (!FNodeCTe_ide || !ImportacaoLancamentoSaida) return false;
  FDataEmi = DataCTe(FNodeCTe_ide, "dhEmi");
  if (!PassaFiltroData(FDataEmi, false)) return false;
  CheckWriteLancamentoSaida(false);
  TImportacaoLancamentoSaida* S = ImportacaoLancamentoSaida;
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  const TParticipanteCTe& p = ParticipanteSaida();
  S->SetCodTerLay(p.Codigo);
  S->SetNomeTerLay(p.Nome);
  if (!p.CNPJ.empty()) S->SetCNPJTerLay(p.CNPJ);
  S->SetIETERLay(p.IE);
  S->SetUFTerLay(p.UF);
  S->SetAltCodTerLay(p.AltCodigo);
  S->SetEmitenteLay(0);
  S->SetCIFFOBLay(FCIFFOB);
  bool wCancelado = false;
  CabecalhoComum(S, wCancelado);
  S->SetDataSaidaLay(FDataEmi);
  S->SetRefLanLay(YearOf(FDataEmi) * 100 + MonthOf(FDataEmi));
  FDataDFe = FDataEmi;
  S->SetCodCidadeLay(InteiroCTe(FNodeCTe_ide, "cMunIni"));
  const Currency wTPrest = MoedaCTe(FNodeCTe_vPrest, "vTPrest");
  if (wTPrest.Raw() > 0) S->SetVlrBC(wTPrest);
  else if (FIsSimplificado && MoedaCTe(FNodeCTe_total, "vTPrest").Raw() > 0) S->SetVlrBC(MoedaCTe(FNodeCTe_total, "vTPrest"));
  else if (FNodeCTe_ICMS00) S->SetVlrBC(MoedaCTe(FNodeCTe_ICMS00, "vBC"));
  FSaidaExistia = FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetExisteLancamento();
  S->SetRegistro(false, false);
  FChaveNotaSai = S->GetChaveLancamento();
  // The session's header keeps its participant's code (the run's, re-keyed by the review).
  if (FChaveNotaSai > 0 && p.Codigo > 0 && FLancamentoSaidaDAO &&
      FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNotaSai)})) {
    FLancamentoSaidaDAO->Edit();
    FLancamentoSaidaDAO->FN("BDCODTER").SetAsInteger(p.Codigo);
    if (TField* f = FLancamentoSaidaDAO->FindField("BDALTCODTER")) f->SetAsInteger(p.AltCodigo);
    FLancamentoSaidaDAO->Post();
  }
  if (FChaveNotaSai > 0) FEscritos.push_back({FLancamentoSaidaDAO, FChaveNotaSai});
  SetDadosRetencao(false);
  return FChaveNotaSai > 0;
}

void TXMLImportCTe::SetDadosItem(TImportacaoItemLancamentoEntSai* prItem, int prChave, bool prEntrada) {
  if (!prItem || prChave <= 0 || !FNodeCTe_ide || !FNodeCTe_vPrest) return;
  const std::string wCFOP = prEntrada ? CFOPEntrada(TextoCTe(FNodeCTe_ide, "CFOP"))
                                      : CFOPSeteDigitos(TextoCTe(FNodeCTe_ide, "CFOP"));
  prItem->InicializaVariaveis();
  prItem->SetCodEmpLay(FCodEmp);
  prItem->SetChaveLay(prChave);
  prItem->SetCodNatLay(StrToIntDef(wCFOP, 0));
  const bool wCancelado = TextoCTe(FNodeCTe_infProt, "cStat") == "101";
  if (wCancelado && FZeraCancelada)
    prItem->SetVlrContabLay(Currency());
  else
    prItem->SetVlrContabLay(FIsSimplificado ? MoedaCTe(FNodeCTe_total, "vTPrest") : MoedaCTe(FNodeCTe_vPrest, "vTPrest"));
  const std::string wModelo = TextoCTe(FNodeCTe_ide, "mod");
  if (const TXMLX_Node* wICMS = PesquisaNodeDoc(FNodeCTe_imp, "ICMS"))
    for (const TXMLX_Node* c : wICMS->Children()) {
      const std::string t = c->TagNameUpper();
      if (t.rfind("CST", 0) != 0 && t.rfind("ICMS", 0) != 0) continue;
      std::string wCST = TextoCTe(c, "CST");
      if (wCST.size() < 3) wCST = std::string(3 - wCST.size(), '0') + wCST;
      prItem->SetCSTICMSLay(wCST);
      auto Valor = [&c](const char* a, const char* b) {
        const Currency v = MoedaCTe(c, a);
        return v.Raw() != 0 ? v : MoedaCTe(c, b);
      };
      prItem->SetBaseICMSLay(Valor("vBC", "vBCOutraUF"));
      prItem->SetVlrICMSLay(Valor("vICMS", "vICMSOutraUF"));
      prItem->SetAliqICMSLay(Valor("pICMS", "pICMSOutraUF"));
      prItem->SetRedBCICMSLay(MoedaCTe(c, "pRedBC"));
      if (wModelo == "57" || wModelo == "67") {
        prItem->SetBICMSCONCLay(MoedaCTe(c, "vBCSTRet"));
        prItem->SetALIQICMSCONCLay(MoedaCTe(c, "pICMSSTRet"));
        prItem->SetVLRICMSCONCLay(MoedaCTe(c, "vICMSSTRet"));
      }
    }
  SetDadosItem_IBS_CBS(prItem, FIBSCBS);
  prItem->SetRegistro(true, true, false, false);
  DescartaD195SemObservacao(prEntrada ? static_cast<TDAOFactory*>(D195EntDAO) : D195SaiDAO, prChave);
  MarcaObservacoesGeradas(prEntrada ? static_cast<TDAOFactory*>(D195EntDAO) : D195SaiDAO, FCodEmp, prChave);
  if (prEntrada) {
    Currency wBase, wAliq, wICMS;
    if (const TXMLX_Node* wICMSG = PesquisaNodeDoc(FNodeCTe_imp, "ICMS"))
      for (const TXMLX_Node* c : wICMSG->Children()) {
        const std::string t = c->TagNameUpper();
        if (t.rfind("CST", 0) != 0 && t.rfind("ICMS", 0) != 0) continue;
        wBase = MoedaCTe(c, "vBC").Raw() != 0 ? MoedaCTe(c, "vBC") : MoedaCTe(c, "vBCOutraUF");
        wAliq = MoedaCTe(c, "pICMS").Raw() != 0 ? MoedaCTe(c, "pICMS") : MoedaCTe(c, "pICMSOutraUF");
        wICMS = MoedaCTe(c, "vICMS").Raw() != 0 ? MoedaCTe(c, "vICMS") : MoedaCTe(c, "vICMSOutraUF");
      }
    const TParticipanteCTe& p = FAnulacao ? Papel(tcDest) : Papel(tcEmit);
    SetAntecipacaoImpostoCTe(prChave, StrToIntDef(wCFOP, 0), prItem->GetVlrContabLay(), wBase, wAliq, wICMS, p.UF);
  }
}

void TXMLImportCTe::SetAntecipacaoImpostoCTe(int prChave, int prCodNat, Currency prValor, Currency prBase,
                                             Currency prAliq, Currency prICMS, const std::string& prUFTer) {
  if (FAntecipICMSCT == 2 || !FCalcAntICMS || prChave <= 0 || !NaturezaDAO) return;
  // Only a nature that anticipates.
  if (!NaturezaDAO->SearchKey("BDCODNAT", {Variant(prCodNat)})) return;
  if (TField* f = NaturezaDAO->FindField("BDANTICMS"); !f || UpperCase(Trim(f->AsString())) != "TRUE") return;
  if (FAntecipICMSCT == 1) {
    TImportacaoAntecipacaoImposto* A = ImportacaoAntecipacaoImposto;
    if (!A) return;
    A->InicializaVariaveis();
    A->SetCODEMP_Lay(FCodEmp);
    A->SetCHAVE_Lay(prChave);
    A->SetORDEM_Lay(1);
    A->SetCODNAT(prCodNat);
    A->SetVLRMERC_Lay(prValor.ToDouble());
    A->SetVLRIPI_Lay(0);
    A->SetVLRFRETE_Lay(0);
    A->SetALIQORIGEM_Lay(prAliq.ToDouble());
    A->SetVLRICMS_Lay(prICMS.ToDouble());
    A->SetUFEMP(FUFEmpresa);
    A->SetDataEmissao(FDataEmi);
    const TParticipanteCTe& p = FAnulacao ? Papel(tcDest) : Papel(tcEmit);
    A->SetCODTER(p.Codigo);
    A->SetUFTER(prUFTer);
    A->SetRegistro();
    return;
  }
  TImportacaoAntecipacaoPR* P = ImportacaoAntecipacaoImpostoPR;
  if (!P) return;
  P->Inicializa();
  P->SetCodEmpLay(FCodEmp);
  P->SetChaveLay(prChave);
  P->SetOrdemLay(1);
  P->SetBaseAntLay(prBase.ToDouble());
  P->SetAliqOrigemLay(prAliq.ToDouble());
  P->SetVlrAntLay(prICMS.ToDouble());
  P->SetUFEMP(FUFEmpresa);
  P->SetUFTer(prUFTer);
  P->SetValorProduto(prValor.ToDouble());
  P->SetDataEmissao(FDataEmi);
  P->SetRegistro();
}

// ---- transport registers ---------------------------------------------------------------------------

void TXMLImportCTe::SetDadosD100(TImportacaoD100Padrao* prD100, int prChave, bool prEntrada) {
  if (!prD100 || prChave <= 0) return;
  const TXMLX_Node* I = FNodeCTe_ide;
  prD100->InicializaVariaveis();
  prD100->SetCodEmpLay(FCodEmp);
  prD100->SetChaveLay(prChave);
  std::string wRef = TextoCTe(I, prEntrada ? "refCTE" : "refCTe");
  if (const TXMLX_Node* s = PesquisaNodeDoc(FNodeCTe_infCTeNorm, "infCteSub"); !TextoCTe(s, "chCte").empty())
    wRef = TextoCTe(s, "chCte");
  if (!wRef.empty()) prD100->SetChaveCTeRefLay(wRef);
  if (!TextoCTe(I, "tpCTe").empty()) prD100->SetTipoCTeLay(InteiroCTe(I, "tpCTe"));
  int wOrigem = InteiroCTe(I, "cMunIni"), wDestino = InteiroCTe(I, "cMunFim");
  std::string wNomeOrigem = fTrataNomCid(TextoCTe(I, "xMunIni")), wUFOrigem = TextoCTe(I, "UFIni");
  std::string wNomeDestino = fTrataNomCid(TextoCTe(I, "xMunFim")), wUFDestino = TextoCTe(I, "UFFim");
  if (FIsSimplificado && wOrigem <= 0) {
    wOrigem = InteiroCTe(I, "cMunEnv");
    wNomeOrigem = fTrataNomCid(TextoCTe(I, "xMunEnv"));
    wUFOrigem = TextoCTe(I, "UF");
  }
  if (FIsSimplificado && wDestino <= 0) {
    const TXMLX_Node* e = PesquisaNodeDoc(FNodeCTe_toma, "enderToma");
    wDestino = InteiroCTe(e, "cMun");
    wNomeDestino = fTrataNomCid(TextoCTe(e, "xMun"));
    wUFDestino = TextoCTe(e, "UF");
  }
  prD100->SetCIDORIGEMIBGELay(wOrigem);
  prD100->SetCIDORIGEMNOMELay(wNomeOrigem);
  prD100->SetCIDORIGEMSIGLAUFLay(wUFOrigem);
  prD100->SetCIDDESTIBGELay(wDestino);
  prD100->SetCIDDESTNOMELay(wNomeDestino);
  prD100->SetCIDDESTSIGLAUFLay(wUFDestino);
  prD100->SetDataEmi(FDataEmi);
  if (const TXMLX_Node* u = PesquisaNodeDoc(FNodeCTe_imp, "ICMSUFFim")) {
    prD100->SetVLR_FCP_UF_DESTLay(MoedaCTe(u, "vFCPUFFim").ToDouble());
    prD100->SetVLRICMS_UF_DESTLay(MoedaCTe(u, "vICMSUFFim").ToDouble());
    prD100->SetVLRICMS_UF_REMLay(MoedaCTe(u, "vICMSUFIni").ToDouble());
  }
  const int wInd = IndicadorFrete(FToma, prEntrada, FDataEmi);
  if (wInd >= 0) prD100->SetIndFreteLay(wInd);
  if (prEntrada) {
    prD100->SetCodNatFreteLay("0");
    static_cast<TImportacaoD100Ent*>(prD100)->SetRegistro();
  } else {
    static_cast<TImportacaoD100Sai*>(prD100)->SetRegistro();
  }
}

void TXMLImportCTe::SetDadosD160CargaTrans() {
  const TParticipanteCTe& r = Papel(tcRemet);
  const TParticipanteCTe& d = Papel(tcDest);
  if (!ImportacaoD160Sai || FChaveNotaSai <= 0 || r.Codigo <= 0) return;
  TImportacaoMovSaiD160* W = ImportacaoD160Sai;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNotaSai);
  W->SetCodTerRemetenteLay(r.Codigo);
  W->SetAltCodTerRemetenteLay(r.AltCodigo);
  if (FNodeCTe_rem) {
    W->SetCNPJRemetenteLay(GetCNPJ(tcRemet));
    W->SetNomeTerRemetenteLay(TextoCTe(FNodeCTe_rem, "xNome"));
    W->SetIETerRemetenteLay(TextoCTe(FNodeCTe_rem, "IE"));
  }
  W->SetCodTerDestinatarioLay(d.Codigo);
  W->SetAltCodTerDestinatarioLay(d.AltCodigo);
  if (FNodeCTe_dest) {
    W->SetCNPJTerDestinatarioLay(GetCNPJ(tcDest));
    W->SetNomeTerDestinatarioLay(TextoCTe(FNodeCTe_dest, "xNome"));
    W->SetIETerDestinatarioLay(TextoCTe(FNodeCTe_dest, "IE"));
  }
  W->SetCodCidRemetenteLay(InteiroCTe(FNodeCTe_ide, "cMunIni"));
  W->SetNomeCidRemetenteLay(TextoCTe(FNodeCTe_ide, "xMunIni"));
  W->SetCodCidDestinatarioLay(InteiroCTe(FNodeCTe_ide, "cMunFim"));
  W->SetNomeCidDestinatarioLay(TextoCTe(FNodeCTe_ide, "xMunFim"));
  W->SetRegistro();
  FOrdemCarTrans = W->OrdemD160();
}

void TXMLImportCTe::SetDadosCargaTransportadaD162() {
  if (!ImportacaoD162Sai || !D162DAO || FChaveNotaSai <= 0 || Papel(tcRemet).Codigo == 0 || FOrdemCarTrans <= 0) return;
  if (!FNodeCTe_rem && !FNodeCTe_infCTeNorm) return;
  TImportacaoMovSaiD162* W = ImportacaoD162Sai;
  int wLinhas = 0;
  auto Inicia = [&]() {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNotaSai);
    W->SetOrdemCarTransLay(FOrdemCarTrans);
  };
  auto NFe = [&](const std::string& prChave) {
    const std::string k = TChaveNFE::SemSinais(prChave);
    if (!TChaveNFE::ValidarChaveNFE(k)) return;
    Inicia();
    W->SetCodDocFisLay("55");
    W->SetChaveNFELay(TChaveNFE::GetMask(k));
    W->SetRegistro();
    AdicionaChaveCarga(TChaveNFE::GetMask(k), FOrdemCarTrans, D162DAO->GetSessaoImp());
    ++wLinhas;
  };
  auto NotaPapel = [&](const TXMLX_Node* n) {
    if (TextoCTe(n, "serie").empty() || InteiroCTe(n, "nDoc") == 0 || TextoCTe(n, "dEmi").empty()) return;
    Inicia();
    const std::string m = TextoCTe(n, "mod");
    W->SetCodDocFisLay(m.empty() ? "01" : m);
    W->SetSerieLay(TextoCTe(n, "serie"));
    W->SetNrDocLay(InteiroCTe(n, "nDoc"));
    W->SetDtDocLay(DataCTe(n, "dEmi"));
    W->SetVlrDocLay(MoedaCTe(n, "vNF"));
    W->SetVlrMerLay(MoedaCTe(n, "vProd"));
    W->SetPesoBrutoLay(MoedaCTe(n, "nPeso"));
    W->SetPesoLiqLay(MoedaCTe(n, "nPeso"));
    const TXMLX_Node* q = PesquisaNodeDoc(FNodeCTe_infCarga, "infQ");
    W->SetQtdVolLay(MoedaCTe(q, "qCarga"));
    W->SetRegistro();
    ++wLinhas;
  };
  if (FNodeCTe_rem)
    for (const TXMLX_Node* c : FNodeCTe_rem->Children()) {
      if (c->TagNameUpper() == "INFNFE") NFe(TextoCTe(c, "chave"));
      else if (c->TagNameUpper() == "INFNF") NotaPapel(c);
    }
  if (FNodeCTe_infCTeNorm && wLinhas == 0)
    for (const TXMLX_Node* d : FNodeCTe_infCTeNorm->GetListNodes("infDoc")) {
      for (const TXMLX_Node* n : d->GetListNodes("infNFe")) NFe(TextoCTe(n, "chave"));
      for (const TXMLX_Node* n : d->GetListNodes("infNF")) NotaPapel(n);
    }
  // A single document takes the totals of the cargo.
  if (wLinhas != 1 || !FNodeCTe_infCarga) return;
  TDAOFactory* D = D162DAO;
  D->Edit();
  auto Moeda = [D](const char* f) { return D->FindField(f) && !D->FN(f).IsNull() ? D->FN(f).AsCurrency() : Currency(); };
  const bool wSemChave = TChaveNFE::SemSinais(D->FindField("BDCHAVENFE") ? D->FN("BDCHAVENFE").AsString() : std::string()).empty();
  if (wSemChave && Moeda("BDVLRMER").Raw() == 0) {
    const TXMLX_Node* m = FNodeCTe_infCarga->GetChildByName("vMerc") ? FNodeCTe_infCarga->GetChildByName("vMerc")
                                                                     : FNodeCTe_infCarga->GetChildByName("vCarga");
    if (m) D->FN("BDVLRMER").SetAsCurrency(MoedaCTe(FNodeCTe_infCarga, m->FTagName));
  }
  Currency wVol = Moeda("BDQTDVOL"), wBruto = Moeda("BDPESOBRUTO"), wLiq = Moeda("BDPESOLIQ");
  for (const TXMLX_Node* c : FNodeCTe_infCarga->Children()) {
    if (c->TagNameUpper() != "INFQ") continue;
    const std::string u = TextoCTe(c, "cUnid");
    const Currency q = MoedaCTe(c, "qCarga");
    const std::string k = UpperCase(TextoCTe(c, "tpMed"));
    if (u == "03") {
      wVol = wVol + q;
    } else if (u == "01" || u == "02") {
      const Currency v = u == "02" ? q * Currency(1000) : q;
      if (k.find("LIQ") != std::string::npos || k.find("REAL") != std::string::npos) wLiq = v;
      else wBruto = v;
    }
  }
  if (wVol.Raw() == 0 && (wBruto + wLiq).Raw() != 0) wVol = wBruto.Raw() > wLiq.Raw() ? wBruto : wLiq;
  if (wLiq.Raw() == 0 && wBruto.Raw() != 0) wLiq = wBruto;
  if (wBruto.Raw() == 0 && wLiq.Raw() != 0) wBruto = wLiq;
  D->FN("BDQTDVOL").SetAsCurrency(wVol);
  D->FN("BDPESOBRUTO").SetAsCurrency(wBruto);
  D->FN("BDPESOLIQ").SetAsCurrency(wLiq);
  D->Post();
}

void TXMLImportCTe::SetDadosD130ComplCon() {
  if (!D130DAO || FChaveNotaSai <= 0 || !FNodeCTe_vPrest) return;
  TDAOFactory* D = D130DAO;
  auto Linha = [&](int prOrdem, Currency prTotal, Currency prLiquido, const TXMLX_Node* prComponentes,
                   int prOrigem, int prDestino, bool prSimplificado) {
    Currency wLiq = prLiquido, wSec, wDesp, wPed, wOut;
    for (const TXMLX_Node* c : prComponentes->Children()) {
      if (c->TagNameUpper() != "COMP") continue;
      const std::string n = UpperCase(TextoCTe(c, "xNome"));
      const Currency v = MoedaCTe(c, "vComp");
      const std::string s = UpperCase(RemoveAcento(TextoCTe(c, "xNome")));
      if (prSimplificado) {
        if (n.find("SEC/CAT") != std::string::npos || n.find("SECCAT") != std::string::npos) wSec = wSec + v;
        else if (s.find("PEDAGIO") != std::string::npos) wPed = wPed + v;
        else if (n.find("DESPAC") == std::string::npos) wOut = wOut + v;
        else wDesp = wDesp + v;
      } else {
        if (n.find("FRETE") != std::string::npos) wLiq = wLiq + v;
        else if (n.find("SEC/CAT") != std::string::npos || n.find("SECCAT") != std::string::npos) wSec = v;
        else if (s.find("PEDAGIO") != std::string::npos) wPed = v;
        else if (n.find("DESPAC") != std::string::npos) wDesp = v;
      }
    }
    if (!prSimplificado) wOut = prTotal - wLiq - wDesp - wSec - wPed;
    D->Append();
    if (D->GetHugeFileForTpIntegracao() && FLancamentoSaidaDAO) D->SetSESSAO(FLancamentoSaidaDAO->GetSessaoImp());
    D->FN("BDCODEMP").SetAsInteger(FCodEmp);
    D->FN("BDCHAVE").SetAsInteger(FChaveNotaSai);
    D->FN("BDORDEM").SetAsInteger(prOrdem);
    if (D->FindField("BDINDFRETERED")) D->FN("BDINDFRETERED").SetAsInteger(0);
    D->FN("BDVLRTOTALFRETE").SetAsCurrency(prTotal);
    D->FN("BDVLRLIQFRETE").SetAsCurrency(wLiq);
    D->FN("BDVLRSECCAT").SetAsCurrency(wSec);
    D->FN("BDVLRDESPACHO").SetAsCurrency(wDesp);
    D->FN("BDVLRPEDAGIO").SetAsCurrency(wPed);
    D->FN("BDVLROUTVAL").SetAsCurrency(wOut);
    for (const auto& [wCampo, wIBGE] : {std::pair{"BDCODCIDORIGEM", prOrigem}, std::pair{"BDCODCIDDESTINO", prDestino}}) {
      if (wIBGE == 9999999 && std::string(wCampo) == "BDCODCIDDESTINO") {
        D->FN(wCampo).SetAsInteger(999999);
        continue;
      }
      const auto c = TCidadesImportacao::PorIBGE(FLancamentoSaidaDAO, wIBGE);
      if (c.Codigo > 0) D->FN(wCampo).SetAsInteger(c.Codigo);
    }
    D->Post();
  };
  if (FIsSimplificado) {
    // Each det with its own components.
    int o = 0;
    for (const TXMLX_Node* d : FNodeCTe_infCte->GetListNodes("det"))
      if (d->FParentNode == FNodeCTe_infCte)
        Linha(++o, MoedaCTe(d, "vPrest"), MoedaCTe(d, "vRec"), d, InteiroCTe(d, "cMunIni"), InteiroCTe(d, "cMunFim"), true);
    return;
  }
  const TXMLX_Node* wOrigem = FNodeCTe_exped ? FNodeCTe_exped->GetChildByName("enderExped") : nullptr;
  if (!wOrigem && FNodeCTe_rem) wOrigem = FNodeCTe_rem->GetChildByName("enderReme");
  const TXMLX_Node* wDestino = FNodeCTe_dest ? FNodeCTe_dest->GetChildByName("enderDest") : nullptr;
  Linha(1, MoedaCTe(FNodeCTe_vPrest, "vTPrest"), Currency(), FNodeCTe_vPrest, InteiroCTe(wOrigem, "cMun"),
        InteiroCTe(wDestino, "cMun"), false);
}

Currency TXMLImportCTe::GetVlrPedagioCTR() const {
  if (!FNodeCTe_vPrest) return Currency();
  auto Pedagio = [](const TXMLX_Node* c) {
    return UpperCase(RemoveAcento(TextoCTe(c, "xNome"))) == "PEDAGIO";
  };
  if (FIsSimplificado) {
    Currency r;
    for (const TXMLX_Node* d : FNodeCTe_infCte->GetListNodes("det"))
      for (const TXMLX_Node* c : d->Children())
        if (Pedagio(c)) r = r + MoedaCTe(c, "vComp");
    return r;
  }
  for (const TXMLX_Node* c : FNodeCTe_vPrest->Children())
    if (c->TagNameUpper() == "COMP" && Pedagio(c)) return MoedaCTe(c, "vComp");
  return Currency();
}

void TXMLImportCTe::SetDadosConhecimentoTransporteSintegra() {
  const TParticipanteCTe& r = Papel(tcRemet);
  if (!SintegraCTRDAO || FChaveNotaSai <= 0 || r.Codigo <= 0) return;
  TDAOFactory* D = SintegraCTRDAO;
  D->Append();
  if (D->GetHugeFileForTpIntegracao() && FLancamentoSaidaDAO) D->SetSESSAO(FLancamentoSaidaDAO->GetSessaoImp());
  D->FN("BDCODEMP").SetAsInteger(FCodEmp);
  D->FN("BDCHAVE").SetAsInteger(FChaveNotaSai);
  D->FN("BDREMETENTE").SetAsInteger(r.Codigo);
  if (TField* f = D->FindField("BDALTREMETENTE")) f->SetAsInteger(r.AltCodigo);
  if (TField* f = D->FindField("BDNOMETER")) f->SetAsString(r.Nome);
  if (TField* f = D->FindField("BDCNPJ")) f->SetAsString(r.CNPJ);
  if (FCIFFOB >= 0) D->FN("BDCIFFOB").SetAsInteger(FCIFFOB);
  D->FN("BDVLRPEDAGIO").SetAsCurrency(GetVlrPedagioCTR());
  D->Post();
}

void TXMLImportCTe::SetDadosCargaTransportadaSintegra() {
  if (!ImportacaoCarTrSai || FChaveNotaSai <= 0 || Papel(tcRemet).Codigo == 0) return;
  if (!FNodeCTe_rem && !FNodeCTe_infCTeNorm) return;
  TImportacaoMovSaiCarTr* W = ImportacaoCarTrSai;
  const TParticipanteCTe& d = Papel(tcDest);
  auto Inicia = [&]() {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNotaSai);
    W->SetCodTerLay(d.Codigo);
    W->SetAltCodTerLay(d.AltCodigo);
    if (!d.CNPJ.empty()) W->SetCNPJTERLay(d.CNPJ);
    W->SetIETerLay(d.IE);
  };
  int wLinhas = 0;
  auto NFe = [&](const std::string& prChave) {
    const std::string k = TChaveNFE::SemSinais(prChave);
    if (!TChaveNFE::ValidarChaveNFE(k)) return;
    Inicia();
    W->SetModelNotaLay(55);
    W->SetChaveNFELay(TChaveNFE::GetMask(k));
    W->SetRegistro();
    AdicionaChaveCarga(TChaveNFE::GetMask(k), 0, SintegraCarTrDAO ? SintegraCarTrDAO->GetSessaoImp() : 0);
    ++wLinhas;
  };
  auto NotaPapel = [&](const TXMLX_Node* n) {
    if (TextoCTe(n, "serie").empty() || InteiroCTe(n, "nDoc") == 0 || TextoCTe(n, "dEmi").empty()) return;
    Inicia();
    W->SetModelNotaLay(1);
    W->SetSerieNotaLay(TextoCTe(n, "serie"));
    W->SetNrNotaLay(InteiroCTe(n, "nDoc"));
    W->SetDataEmiLay(DataCTe(n, "dEmi"));
    W->SetValTotLay(MoedaCTe(n, "vNF"));
    W->SetValMercLay(MoedaCTe(n, "vProd"));
    W->SetPesoBrutoLay(MoedaCTe(n, "nPeso"));
    W->SetQtdVolLay(Currency());
    W->SetPesoLiquiLay(Currency());
    W->SetRegistro();
    ++wLinhas;
  };
  if (FNodeCTe_rem)
    for (const TXMLX_Node* c : FNodeCTe_rem->Children()) {
      if (c->TagNameUpper() == "INFNFE") NFe(TextoCTe(c, "chave"));
      else if (c->TagNameUpper() == "INFNF") NotaPapel(c);
    }
  if (FNodeCTe_infCTeNorm && wLinhas == 0)
    for (const TXMLX_Node* g : FNodeCTe_infCTeNorm->GetListNodes("infDoc")) {
      for (const TXMLX_Node* n : g->GetListNodes("infNFe")) NFe(TextoCTe(n, "chave"));
      for (const TXMLX_Node* n : g->GetListNodes("infNF")) NotaPapel(n);
    }
}

void TXMLImportCTe::DesfazDocumento() {
  // Children first, then the header; the session children of an exit still held by the managers.
  for (auto it = FEscritos.rbegin(); it != FEscritos.rend(); ++it) {
    TDAOFactory* H = it->first;
    const int k = it->second;
    std::vector<TDAOFactory*> wFilhos;
    if (H == LancamentoEntradaDAO)
      wFilhos = {LancamentoItemEntradaDAO, D100EntDAO,
                 LancamentoItemEntradaDAO ? LancamentoItemEntradaDAO->GetOKA_EMP_TMOVENTANTIMPMGR() : nullptr,
                 LancamentoItemEntradaDAO ? LancamentoItemEntradaDAO->GetAntecipacaoPR() : nullptr,
                 LancamentoItemEntradaDAO ? LancamentoItemEntradaDAO->GetSimplesNacional() : nullptr,
                 D195EntDAO ? D195EntDAO->GetDAOOutrasObrigacoesTributaveis() : nullptr, D195EntDAO, MovParEntDAO,
                 DeducaoEntDAO};
    else
      wFilhos = {LancamentoItemSaidaDAO, D100SaiDAO, D130DAO, D160DAO, D162DAO,
                 SintegraCTRDAO, SintegraCarTrDAO,
                 D195SaiDAO ? D195SaiDAO->GetDAOOutrasObrigacoesTributaveis() : nullptr, D195SaiDAO, MovParSaiDAO,
                 DeducaoSaiDAO, PlanilhaSNDebDAO};
    for (TDAOFactory* f : wFilhos)
      if (f)
        while (f->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(k)})) f->Delete();
    if (H && H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(k)})) H->Delete();
  }
  FEscritos.clear();
  for (const auto& [w, k] : FEscritosIBSCBS)
    if (TDAOFactory* d = w->GetOKA_EMP_TMOV_IBSCBS_PADRAOMGR())
      while (d->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(k)})) d->Delete();
  FEscritosIBSCBS.clear();
  if (FChavesCarga && !FChavesCargaDoc.empty()) {
    TStringList wDoc;
    for (const auto& c : FChavesCargaDoc) wDoc.Add(c);
    FChavesCarga->RemoverStrings(wDoc);
  }
  FChavesCargaDoc.clear();
}

}  // namespace escrita
