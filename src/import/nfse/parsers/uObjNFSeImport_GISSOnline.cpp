#include "import/nfse/parsers/uObjNFSeImport_GISSOnline.h"

#include <filesystem>

#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_GISSOnline_ {

std::string SemZerosGISS(const std::string& prTexto) {
  const size_t p = prTexto.find_first_not_of('0');
  return p == std::string::npos ? std::string() : prTexto.substr(p);
}

// A state registration made only of zeros (or nothing) is "ISENTO".
std::string InscricaoEstadualGISS(const std::string& prTexto) {
  const std::string w = SemZerosGISS(Trim(prTexto));
  return w.empty() ? std::string("ISENTO") : w;
}


std::string PrimeiraLinhaGISS(const std::string_view t) {
  const size_t f = t.find_first_of("\r\n");
  return std::string(t.substr(0, f == std::string_view::npos ? t.size() : f));
}

}  // namespace uObjNFSeImport_GISSOnline_

using namespace uObjNFSeImport_GISSOnline_;

bool TObjNFSEImport_GISSOnline::fReconheceArquivo(std::string_view t) {
  if (UpperCase(t.substr(0, 19)) == "REGISTRO;NFINICIAL;") return true;
  const std::string l = PrimeiraLinhaGISS(t);
  if (l.empty()) return false;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(l[0])));
  return std::string_view("CXGTH").find(c) != std::string_view::npos && Copy(l, 24, 1) == "/" && Copy(l, 27, 1) == "/";
}

void TObjNFSEImport_GISSOnline::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  // The form of the whole run comes from its first entry: a file when one exists under that name,
  // otherwise the entry is the text itself.
  std::string wPrimeira;
  if (FListArqs && !FListArqs->empty())
    wPrimeira = FListArqs->front().FTexto;
  else
    wPrimeira = FCaminho;
  std::string wTexto = wPrimeira;
  std::error_code e;
  if (!FTrazConteudoArquivo && !wPrimeira.empty() && std::filesystem::is_regular_file(wPrimeira, e)) {
    try {
      wTexto = TextoEntrada(wPrimeira);
    } catch (const std::exception&) {
      wTexto.clear();  // the loop reports the file
    }
  }
  FFormatoImp = UpperCase(wTexto).find("REGISTRO;") != std::string::npos ? tfCSV : tfTXT;
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSEImport_GISSOnline::pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (prLinha.empty()) return;
  const auto f = TStrings_Padrao_KVT_Unificado::GetQuebraLinhaCSV(prLinha, ';');
  if (f.size() < 31 || f[0] == "REGISTRO") return;
  ++FNotasNoArquivo;
  auto K = [&f](size_t i) { return Trim(f[i]); };
  FNotaAtual = K(1);
  // The line read whole into a note of its own, kept at the end: a field that does not read
  // leaves nothing of it.
  TNF_SERV n;
  // A CPF as it stands; anything else as the last 14 characters of the text padded with zeros.
  auto Documento = [](const std::string& d) {
    if (SoNumeros(d).size() == 11) return d;
    return Trim(RightStr(PadLeft(d, 14, '0'), 14));
  };
  n.wIdCliente = Documento(FCNPJEmpresa);
  n.wFornecedor = Documento(K(7));
  // The layout's species and condition take the place of Especie and CondPag.
  n.wESpecie = "NFS-E";
  n.wCondicao = "V";
  n.wProduto = FProduto;
  n.wSitucaoSped = "00";
  n.wSituacaoISS = "N";
  n.wTipoLancSP = "E";
  n.wNrDocInicial = K(1);
  n.wSerie = K(2);
  const std::string wModalidade = K(29);
  if (wModalidade.empty()) {
    // Without a modality the note keeps its number, series and fixed fields only.
    prNotas.Obtem(K(1) + FCNPJEmpresa + K(7)) = std::move(n);
    return;
  }
  const bool wPrestado = wModalidade == "C";
  n.wTipoLancSP = wPrestado ? "E" : "R";
  n.wCFOP = wPrestado ? "5.124-999" : "1.126-999";
  n.wNatOPSer = wPrestado ? 5124999 : 1126999;
  n.wNrDocFinal = n.wNrDocInicial;
  n.wDtEmissao = LeDataCampo("DATAEMISSAO", K(22), fdDiaMesAno);
  n.wTipoNFGISS = K(27);
  n.wVlrContabil = LeValorCampo("VALORDOC", K(21), cNumeroCSV);
  n.wCodServ = n.wCodAtvSer = K(20);

  // The other party (the provider of a service taken, the client of one provided, modality "C"):
  // filled from the first line that names it.
  const std::string wChave = K(7);
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wChave);
  if (!p) {
    p = &prPessoas.Obtem(wChave);
    p->bdPARTICIPANTE = p->bdCNPJCPF = wChave;
    p->bdTIPOPESSOA = Length(wChave) == 14 ? 0 : 1;
    p->bdNOME = p->bdAPELIDO = K(5);
    p->bdIM = K(4);
    p->bdIE = InscricaoEstadualGISS(K(6));
    p->bdCEP = K(14);
    p->bdENDERECO = K(10) + " " + K(11);
    p->bdBAIRRO = K(12);
    p->bdCOMPLEMENTO = K(13);
    p->bdNOMCID = K(15);
    p->bdUF = K(16);
    p->bdPAIS = K(17).empty() ? std::string("BR") : K(17);
    if (!K(18).empty()) {
      p->bdTIPOPESSOA = 2;
      p->bdCODCID = "9999999";
      p->bdUF = "EX";
    }
  }
  (wPrestado ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
  n.wFornecedor = wPrestado ? Documento(FCNPJEmpresa) : wChave;
  n.wIdCliente = wPrestado ? wChave : Documento(FCNPJEmpresa);
  n.wUFNota = p->bdUF;

  n.wBaseISSQN = LeValorCampo("BASECALCULO", K(23), cNumeroCSV);
  n.wAliqISSQN = LeAliquotaCampo("ALIQUOTA", K(24), cNumeroCSV, faPercentual);
  n.wValorISSQN = LeValorCampo("VALORIMPOSTO", K(25), cNumeroCSV);
  n.wSitTrib = K(26) == "2" || K(26) == "3" ? "C" : "N";
  if (UpperCase(n.wSitTrib) != "N") n.pCancelaNFSe();
  prNotas.Obtem(K(1) + FCNPJEmpresa + K(7)) = std::move(n);
}

void TObjNFSEImport_GISSOnline::pAdicionaNotaTXT(const std::string& L, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  // Only the five record types are notes: a blank line or a line of another record is none.
  const std::string wTipo = UpperCase(Copy(L, 1, 1));
  if (wTipo.empty() || std::string_view("CXGTH").find(wTipo[0]) == std::string_view::npos) return;
  ++FNotasNoArquivo;
  auto C = [&L](int prIni, int prFim) { return Copy(L, prIni, prFim - prIni + 1); };

  // A party block of 363 characters from prInicio (block positions from 1); prCliente: the client
  // of a provided note, else the provider of a taken one.
  auto Parte = [&](TNF_SERV& n, int prInicio, bool prCliente) {
    const std::string b = Copy(L, prInicio, 363);
    auto B = [&b](int prIni, int prFim) { return Copy(b, prIni, prFim - prIni + 1); };
    const std::string wChave = Trim(B(114, 127));
    TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wChave);
    if (!p) {
      p = &prPessoas.Obtem(wChave);
      p->bdPARTICIPANTE = p->bdCNPJCPF = wChave;
      p->bdTIPOPESSOA = Length(wChave) == 14 ? 0 : 1;
      p->bdNOME = p->bdAPELIDO = Trim(B(2, 101));
      p->bdIM = Trim(B(102, 113));
      p->bdIE = B(128, 128) == "S" ? std::string("ISENTO") : InscricaoEstadualGISS(B(129, 143));
      p->bdCEP = Trim(B(144, 151));
      p->bdENDERECO = Trim(B(152, 156)) + " " + Trim(B(157, 161)) + " " + Trim(B(162, 211)) + "," + Trim(B(252, 261));
      p->bdBAIRRO = Trim(B(262, 311));
      p->bdCOMPLEMENTO = Trim(B(212, 251));
      if (UpperCase(p->bdCOMPLEMENTO) == "NULL") p->bdCOMPLEMENTO.clear();
      p->bdNOMCID = Trim(B(314, 363));
      p->bdUF = Trim(B(312, 313));
      p->bdPAIS = "Brasil";
    }
    // The role, for a new and an existing person alike: one met in both ends as both.
    (prCliente ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
    n.wIdCliente = prCliente ? wChave : FCNPJEmpresa;
    n.wFornecedor = prCliente ? FCNPJEmpresa : wChave;
    n.wUFNota = p->bdUF;
  };

  // The record read whole into a note of its own, kept at the end: a field that does not read
  // leaves nothing of it.
  TNF_SERV n;
  // The layout's species and condition take the place of Especie and CondPag.
  n.wESpecie = "NFS-E";
  n.wCondicao = "V";
  n.wProduto = FProduto;
  n.wSitucaoSped = "00";
  n.wSituacaoISS = "N";
  n.wTipoLancSP = "E";
  n.wNrDocInicial = C(2, 11);
  n.wSerie = C(12, 21);
  FNotaAtual = Trim(n.wNrDocInicial);
  if (wTipo == "C" || wTipo == "X" || wTipo == "G") {
    n.wTipoLancSP = "E";
    n.wCFOP = "5.124-999";
    n.wNatOPSer = 5124999;
    n.wNrDocFinal = C(22, 31);
    n.wDtEmissao = LeDataCampo("data de emissão", C(32, 41), fdDiaMesAno);
    n.wTipoNFGISS = C(42, 42);
    n.wVlrContabil = LeValorCampo("valor do documento", C(43, 54), cNumeroTXT);
    n.wCodServ = C(55, 64);
    const std::string wIndicador = C(65, 65);
    if (wIndicador == "1") {
      // A client not identified.
      n.wCFOPMS = C(66, 66);
      n.wIdCliente = FCliDiversosCNPJ;
      n.wFornecedor = FCNPJEmpresa;
      n.wUFNota = FCliDiversosUF;
      n.wBaseISSQN = wTipo == "C" ? n.wVlrContabil : LeValorCampo("base de cálculo", C(67, 78), cNumeroTXT);
      if (wTipo == "X") n.wCodObra = C(79, 88);
    } else if (wIndicador == "2" && Length(L) == 269) {
      // A client abroad.
      n.wCFOPMS = C(269, 269);
      n.wIdCliente = CliExteriorCNPJ;
      n.wFornecedor = FCNPJEmpresa;
      n.wUFNota = "EX";
      n.wBaseISSQN = n.wVlrContabil;
    } else if (wIndicador == "2") {
      n.wCFOPMS = C(429, 429);
      Parte(n, 66, true);
      n.wBaseISSQN = wTipo == "C" ? n.wVlrContabil : LeValorCampo("base de cálculo", C(430, 441), cNumeroTXT);
      if (wTipo == "X") n.wCodObra = C(442, 451);
    }
  } else {
    n.wTipoLancSP = "R";
    n.wCFOP = "1.126-999";
    n.wNatOPSer = 1126999;
    n.wNrDocFinal = n.wNrDocInicial;
    n.wDtEmissao = LeDataCampo("data de emissão", C(22, 31), fdDiaMesAno);
    n.wTipoNFGISS = C(32, 32);
    n.wVlrContabil = LeValorCampo("valor do documento", C(33, 44), cNumeroTXT);
    n.wCodServ = C(45, 54);
    Parte(n, 56, false);
    n.wCFOPMS = C(419, 419);
    n.wBaseISSQN = wTipo == "T" ? n.wVlrContabil : LeValorCampo("base de cálculo", C(431, 442), cNumeroTXT);
    if (wTipo == "H") n.wCodObra = C(443, 452);
  }
  prNotas.Obtem(std::to_string(prNotas.Count())) = std::move(n);
}

namespace uObjNFSeImport_GISSOnline_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_GISSOnline>(), true);
}  // namespace uObjNFSeImport_GISSOnline_

}  // namespace escrita
