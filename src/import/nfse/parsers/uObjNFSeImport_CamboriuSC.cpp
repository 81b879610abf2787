#include "import/nfse/parsers/uObjNFSeImport_CamboriuSC.h"
#include "import/nfse/uMensagensNFSe.h"

#include <cctype>
#include <algorithm>
#include <filesystem>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_CamboriuSC_ {


std::vector<std::string> LinhasCB(const std::string& t) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < t.size()) {
    const size_t f = t.find_first_of("\r\n", i);
    if (f == std::string::npos) {
      w.push_back(t.substr(i));
      break;
    }
    w.push_back(t.substr(i, f - i));
    i = f + ((t[f] == '\r' && f + 1 < t.size() && t[f + 1] == '\n') ? 2 : 1);
  }
  return w;
}

std::string CampoCB(const std::string& prLinha, int prCampo) {
  return TObjNFSeImport::fRetornaCampoTXT(prCampo, prLinha, ';');
}

// A whole number of a field; 0 when it is not one.
long long InteiroCB(const std::string& prTexto) {
  int64_t w = 0;
  return TryStrToInt64(Trim(prTexto), w) ? w : 0;
}

// Amounts of the text form are in cents; a field that is not a number is 0.
// The text form writes its amounts as digits with two implied decimals ("123456" is 1.234,56).
constexpr TFormaNumero cNumeroCamboriu{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};

bool CanceladaCB(const std::string& prSituacao) { return prSituacao == "1" || prSituacao == "C"; }

std::string ArquivoDCB(const std::string& prArquivo) {
  const std::filesystem::path p(prArquivo);
  const std::string n = p.filename().string();
  return (p.parent_path() / ("D" + (n.size() > 1 ? n.substr(1) : std::string()))).string();
}

}  // namespace uObjNFSeImport_CamboriuSC_

using namespace uObjNFSeImport_CamboriuSC_;

TObjNFSeImport_CamboriuSC::TObjNFSeImport_CamboriuSC(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXML = "NFSe";
  FFormatoImp = tfXML;
}

bool TObjNFSeImport_CamboriuSC::fReconheceArquivo(std::string_view t) {
  try {
    if (t.find("total_nota") != std::string_view::npos && t.find("tributacao") != std::string_view::npos &&
        t.find("total_base") != std::string_view::npos)
      return true;
    if (t.find("/>") != std::string_view::npos) return false;
    const size_t f = t.find_first_of("\r\n");
    const std::string l(t.substr(0, f == std::string_view::npos ? t.size() : f));
    if (Copy(l, 15, 1) == ";" && Copy(l, 25, 1) == "/" && Copy(l, 39, 1) == ";") return true;
    // The note files (C, D, X) write the number without padding, so the columns move: the first
    // line is the provider's CNPJ, the number, the series and the issue date (DD/MM/AAAA).
    const std::vector<std::string> c = leiaute_texto::Campos(l, ';', false);
    auto Digitos = [](const std::string& s) {
      return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char x) { return std::isdigit(x) != 0; });
    };
    return c.size() >= 5 && c[0].size() == 14 && Digitos(c[0]) && Digitos(c[1]) && c[3].size() == 10 &&
           c[3][2] == '/' && c[3][5] == '/' && Digitos(c[3].substr(0, 2) + c[3].substr(3, 2) + c[3].substr(6));
  } catch (...) {
    return false;
  }
}

void TObjNFSeImport_CamboriuSC::Avisa(const std::string& prMensagem) {
  // Told once per run; shown when the run shows messages, kept with the run's findings otherwise.
  if (FExibirMensagens)
    DlgInfOk(prMensagem);
  else
    AddMensagemRecusa(prMensagem, true);
}

bool TObjNFSeImport_CamboriuSC::fValidaArquivo() {
  FValidos.clear();
  FValidado = true;
  for (const std::string& e : EntradasLeitura()) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(e);
    } catch (const std::exception& x) {
      AddErroArquivo(x.what(), e);
      continue;
    }
    const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
    if (UpperCase(wTexto).find("<NFSE-ROOT") == std::string::npos) {
      const auto wLinhas = LinhasCB(wTexto);
      const std::string wPrimeira = wLinhas.empty() ? std::string() : wLinhas[0];
      if (!wPrimeira.empty() && TiraTodosSinais(CampoCB(wPrimeira, 1)) != wEmpresa) {
        Avisa(MsgArquivoNaoPertenceNFSe());
        continue;
      }
      const std::string wNome = FTrazConteudoArquivo ? std::string() : std::filesystem::path(e).filename().string();
      if (wNome.empty() || wNome[0] != 'C') {
        Avisa("Atenção! O arquivo de importação deve iniciar com a letra C.");
        continue;
      }
      const std::string wD = ArquivoDCB(e);
      std::error_code x;
      const bool wExiste = std::filesystem::is_regular_file(wD, x);
      if (!wExiste)
        Avisa("Arquivo D (" + std::filesystem::path(wD).filename().string() +
              ") não encontrado, portanto nenhuma nota trará código de serviço!");
      FValidos.push_back({e, false, wExiste});
    } else {
      const size_t p = wTexto.find("Contribuinte>");
      const std::string wContribuinte =
          p == std::string::npos ? std::string() : SoNumeros(wTexto.substr(p + 13, 19));
      if (wContribuinte != wEmpresa) {
        Avisa(MsgArquivoNaoPertenceNFSe());
        continue;
      }
      FValidos.push_back({e, true, false});
    }
  }
  if (!FValidos.empty()) {
    FFormatoImp = FValidos.front().XML ? tfXML : tfTXT;
    wExisteD = FValidos.front().ExisteD;
  }
  return !FValidos.empty();
}

void TObjNFSeImport_CamboriuSC::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  if (!FValidado) fValidaArquivo();
  TListaArquivosNFSe* wLista = FListArqs;
  const std::string wCaminho = FCaminho;
  for (const TEntradaCamboriu& e : FValidos) {
    TListaArquivosNFSe wUm{{e.Caminho, 0}};
    FListArqs = &wUm;
    FCaminho = e.Caminho;
    FFormatoImp = e.XML ? tfXML : tfTXT;
    wExisteD = e.ExisteD;
    FArquivoDCarregado.clear();
    FLinhasD.clear();
    if (e.XML)
      CarregarXML(prNotas, prPessoas, prCanceladas, "");
    else
      CarregarTXT(prNotas, prPessoas, prCanceladas);
  }
  FListArqs = wLista;
  FCaminho = wCaminho;
  FValidado = false;
}

void TObjNFSeImport_CamboriuSC::pExtrairDadosArqD(TNF_SERV& prNota, const std::string& prArquivoD,
                                                  const std::string& prNumero, const std::string& prContribuinte) {
  // Loaded once for the text file being read: every note line asks the same lines.
  if (FArquivoDCarregado != prArquivoD) {
    FLinhasD.clear();
    FArquivoDCarregado = prArquivoD;
    for (const std::string& l : LinhasCB(TextoEntrada(prArquivoD))) {
      if (Trim(l).empty()) continue;
      FLinhasD.emplace(std::make_pair(CampoCB(l, 1), InteiroCB(CampoCB(l, 2))), l);
    }
  }
  const auto it = FLinhasD.find({prContribuinte, InteiroCB(prNumero)});
  if (it == FLinhasD.end()) return;
  const std::string& l = it->second;
  prNota.wCodAtv = CampoCB(l, 6);
  prNota.wCodAtvSer = CampoCB(l, 7);
  prNota.wDescServico = CampoCB(l, 9);
  const std::string wAliquota = Trim(CampoCB(l, 10));
  prNota.wAliqISSQN = LeAliquotaCampo("alíquota do arquivo D", wAliquota, cNumeroCamboriu, faPercentual);
  prNota.wCodAtvUnico = fTrataCodAtv(CampoCB(l, 6), tmXX_XX, true);
}

void TObjNFSeImport_CamboriuSC::RateioBase(TNF_SERV& n) const {
  if (n.wBaseISSQN > Currency() && n.wAliqISSQN.IsZero())
    n.wAliqISSQN = n.wValorISSQN / n.wBaseISSQN * Currency(100);
  n.wReducISSQN = n.wVlrIsentas = n.wVlrOutras = Currency();
  if (n.wBaseISSQN != n.wVlrContabil) {
    const Currency d = n.wVlrContabil - n.wBaseISSQN;
    (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
    // No accounting value: no reduction to state.
    if (!n.wVlrContabil.IsZero()) n.wReducISSQN = d * Currency(100) / n.wVlrContabil;
  }
}

void TObjNFSeImport_CamboriuSC::pAdicionaNotaTXT(const std::string& L, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (Trim(L).empty()) return;
  ++FNotasNoArquivo;
  auto F = [&L](int i) { return CampoCB(L, i); };
  FNotaAtual = F(2);
  // Filled aside and stored whole: a note whose D line does not convert leaves nothing behind.
  TNF_SERV n;
  n.wNrDocInicial = n.wNrDocFinal = F(2);
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCFOP = "5.124-999";
  n.wCodCidNota = "0";
  n.wTipoLancSP = "E";
  n.wTipDocPOA = "0";
  n.wSerie = F(3);
  // The issue date, else field 18, written day first.
  n.wDtEmissao = LeDataOpcionalCampo("data de emissão", F(4), fdDiaMesAno);
  if (n.wDtEmissao.empty()) n.wDtEmissao = LeDataCampo("data de emissão", F(18), fdDiaMesAno);
  n.wSitDocumento = F(5);
  n.wSitTrib = F(6);
  n.wTipoRecolhimento = F(7);
  if (wExisteD) pExtrairDadosArqD(n, ArquivoDCB(FCaminho), F(2), F(1));
  const bool wCancelada = CanceladaCB(n.wSitDocumento);
  if (wCancelada) {
    n.wSitTrib = "C";
    n.wSitucaoSped = "02";
    n.wObservacao = "NFS-e cancelada";
    n.wTipoNFGISS = "2";
  } else {
    n.wSitucaoSped = "00";
    n.wTipoNFGISS = "1";
  }
  if (wCancelada && FZerarCanc) {
    n.pCancelaNFSe();
  } else {
    n.wVlrContabil = LeValorCampo("valor da nota", F(8), cNumeroCamboriu);
    if (StringReplace(F(7), "\"", "", {rfReplaceAll}) == "R")
      n.wVlrISSRet = LeValorCampo("ISS retido", F(9), cNumeroCamboriu);
    else
      n.wValorISSQN = LeValorCampo("valor do ISS", F(9), cNumeroCamboriu);
    n.wBaseISSQN = LeValorCampo("base do ISS", F(10), cNumeroCamboriu);
    n.wValorIRRF = LeValorCampo("IRRF", F(20), cNumeroCamboriu);
    n.wVlrPISRet = LeValorCampo("PIS", F(21), cNumeroCamboriu);
    n.wVlrCofinsRet = LeValorCampo("COFINS", F(22), cNumeroCamboriu);
    n.wVlrINSS = LeValorCampo("INSS", F(23), cNumeroCamboriu);
    n.wVlrCSLLRet = LeValorCampo("CSLL", F(24), cNumeroCamboriu);
    RateioBase(n);
  }
  const std::string wTomador = Trim(F(12));
  if (!wTomador.empty()) {
    n.wUFNota = Trim(F(31));
    n.wIdCliente = wTomador;
    n.wFornecedor = FCNPJEmpresa;
    n.wCodCidNota = "0";
  }
  prNotas.Obtem(ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial)) = std::move(n);
  if (wTomador.empty() || prPessoas.Busca(wTomador)) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wTomador);
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdCNPJCPF = F(12);
  p.bdTIPOPESSOA = fCPFCorreto(p.bdCNPJCPF) ? 1 : 0;
  p.bdNOME = p.bdAPELIDO = p.bdCONTA = F(13);
  p.bdNOMCID = F(14);
  p.bdUF = Trim(F(31));
  p.bdIE = "ISENTO";
  p.bdFONE.clear();
  p.bdEMAIL = F(15);
}

void TObjNFSeImport_CamboriuSC::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  TXMLX_Node* a = N->AttributeByName("Numero");
  const std::string wNumero = a ? a->FValue : std::string();
  FNotaAtual = wNumero;
  auto S = [N](const char* prNome) { return N->GetNodeValueByName_Str(prNome); };
  auto V = [&](TXMLX_Node* prNo, const char* prNome) {
    return fValorElementoNFSe(prNo, prNome, cNumeroQualquer, beFilho);
  };
  // Values first: a note with an amount that does not convert adds nothing.
  const std::string wSituacao = S("Situacao");
  TNF_SERV w;
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wESpecie = "NFS-e";
  w.wCondicao = "V";
  w.wTipoObs = "F";
  w.wCFOP = "5.124-999";
  w.wCodCidNota = "0";
  w.wTipoLancSP = "E";
  w.wTipDocPOA = "0";
  w.wSerie = S("Serie");
  w.wTipoRecolhimento = S("Tributacao");
  w.wSitTrib = S("ST");
  w.wSitDocumento = wSituacao;
  TXMLX_Node* wServico = N->GetFirstNodeName("Servico");
  if (wServico) {
    w.wDescServico = wServico->GetNodeValueByName_Str("Descricao");
    w.wCodAtvSer = wServico->GetNodeValueByName_Str("Servico");
  }
  if (CanceladaCB(wSituacao)) {
    w.wSitucaoSped = "02";
    w.wObservacao = "NFS-e cancelada";
  } else {
    w.wSitucaoSped = "00";
  }
  if (FZerarCanc && wSituacao == "C") {
    w.pCancelaNFSe();
  } else {
    if (wServico) w.wAliqISSQN = V(wServico, "Aliquota");
    w.wVlrContabil = V(N, "Total_Nota");
    w.wValorISSQN = V(N, "Total_ISS");
    if (w.wTipoRecolhimento == "R") w.wVlrISSRet = w.wValorISSQN;
    w.wVlrINSS = V(N, "INSS");
    w.wValorIRRF = V(N, "IR_Valor");
    w.wVlrPISRet = V(N, "PIS_PASEP");
    w.wVlrCofinsRet = V(N, "COFINS");
    w.wVlrCSLLRet = V(N, "CSLL");
    w.wBaseISSQN = V(N, "Total_Base");
    RateioBase(w);
  }
  TXMLX_Node* wParte = N->GetFirstNodeName("Tomador");
  if (!wParte) {
    wParte = N->GetFirstNodeName("Prestador");
    if (wParte) w.wTipoLancSP = "R";
  }
  TNF_SERV& n = prNotas.Obtem(wNumero);
  n = std::move(w);
  if (!wParte) return;
  const std::string wCNPJ = wParte->GetNodeValueByName_Str("CNPJ");
  if (wCNPJ.empty()) return;
  const bool wEmitida = n.wTipoLancSP == "E";
  n.wUFNota = wParte->GetNodeValueByName_Str("UF");
  n.wCodCidNota = "0";
  n.wIdCliente = wEmitida ? wCNPJ : FCNPJEmpresa;
  n.wFornecedor = wEmitida ? FCNPJEmpresa : wCNPJ;
  if (prPessoas.Busca(wCNPJ)) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wCNPJ);
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdCNPJCPF = wCNPJ;
  p.bdTIPOPESSOA = fCPFCorreto(wCNPJ) ? 1 : 0;
  p.bdNOME = p.bdAPELIDO = p.bdCONTA = wParte->GetNodeValueByName_Str("Nome");
  p.bdNOMCID = wParte->GetNodeValueByName_Str("Cidade");
  p.bdUF = n.wUFNota;
  p.bdENDERECO = wParte->GetNodeValueByName_Str("Endereco");
  p.bdIE = "ISENTO";
  p.bdFONE.clear();
  p.bdEMAIL = wParte->GetNodeValueByName_Str("Email");
}

namespace uObjNFSeImport_CamboriuSC_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_CamboriuSC>(), true);
}  // namespace uObjNFSeImport_CamboriuSC_

}  // namespace escrita
