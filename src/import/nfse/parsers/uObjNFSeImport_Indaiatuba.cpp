#include "import/nfse/parsers/uObjNFSeImport_Indaiatuba.h"
#include "import/nfse/uMensagensNFSe.h"

#include <utility>

#include "import/nfse/parsers/uObjNFSeImport_PorEntrada.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Indaiatuba_ {


const std::pair<const char*, const char*> cLogradourosFixo[] = {
    {"AL", "Alameda"}, {"AV", "Avenida"}, {"CA", "Caminho"}, {"ET", "Estrada"}, {"PC", "Praça"},
    {"R", "Rua"},      {"RD", "Rodovia"}, {"TV", "Travessa"}, {"VI", "Vila"},  {"LG", "Lugarejo"}};

const std::pair<const char*, const char*> C_LOGRADOUROS[] = {
    {"A", "Área"},       {"AC", "Acesso"},   {"AD", "Adro"},     {"AE", "Área Especial"}, {"AL", "Alameda"},
    {"AT", "Alto"},      {"AV", "Avenida"},  {"BC", "Beco"},     {"BL", "Bloco"},         {"BX", "Baixa"},
    {"C", "Cais"},       {"CA", "Caminho"},  {"CH", "Chácara"},  {"CJ", "Conjunto"},      {"DT", "Distrito"},
    {"EQ", "Entre Quadra"}, {"ET", "Estrada"}, {"EX", "Eixo"},   {"IA", "Ilha"},          {"JD", "Jardim"},
    {"LD", "Ladeira"},   {"LG", "Lago"},     {"PC", "Praça"},    {"PR", "Praia"},         {"Q", "Quadra"},
    {"R", "Rua"},        {"RD", "Rodovia"},  {"ST", "Setor"},    {"TR", "Trecho"},        {"TV", "Travessa"},
    {"VD", "Viaduto"},   {"VI", "Via"},      {"VL", "Vila"}};

std::string PrimeiraLinhaInd(const std::string& prTexto) {
  const size_t f = prTexto.find_first_of("\r\n");
  return f == std::string::npos ? prTexto : prTexto.substr(0, f);
}

int64_t DigitosComoNumeroInd(const std::string& prTexto) {
  const std::string d = SoNumeros(prTexto);
  return d.empty() ? 0 : StrToInt64Def(Copy(d, 1, 18), 0);
}

// The system writes its amounts "1234,56" ("1234.56" and the thousands point "1.234,56" also read).
constexpr TFormaNumero cNumeroIndaiatuba = cNumeroQualquerMilhar;

// The taker's document of a line: a CNPJ of 14 digits stays whole (its leading zeros belong to
// it); any other number loses its leading zeros and a CPF is written with its 11 digits.
std::string DocumentoTomadorInd(const std::string& prCampo) {
  const std::string d = SoNumeros(Trim(prCampo));
  if (d.size() == 14 && fCGCCorreto(d)) return d;
  std::string w = TObjNFSEImport_Indaiatuba::RemoveZerosAEsquerda(d);
  if (!w.empty() && w.size() <= 11 && fCPFCorreto(PadLeft(w, 11, '0'))) w = PadLeft(w, 11, '0');
  return w;
}

// A service code of the separated layouts: without leading zeros, three characters "7.02", any
// other length its first two, ".", its next two ("14.01", "7.").
std::string CodigoServicoInd(const std::string& prCodigo) {
  const std::string c = TObjNFSEImport_Indaiatuba::RemoveZerosAEsquerda(Trim(prCodigo));
  if (Length(c) == 3) return Copy(c, 1, 1) + "." + Copy(c, 2, 2);
  return Copy(c, 1, 2) + "." + Copy(c, 3, 2);
}

std::string CampoInd(const std::vector<std::string>& prCampos, size_t prNumero) {
  return prNumero < prCampos.size() ? prCampos[prNumero] : std::string();
}

// Base and rate of a note with ISS: base = value - other values; rate = ISS x 100 / base (0 for a
// base of 0).
void BaseEAliquotaInd(TNF_SERV& n) {
  if (n.wValorISSQN <= Currency()) return;
  n.wBaseISSQN = n.wVlrContabil - n.wVlrOutras;
  n.wAliqISSQN = n.wBaseISSQN.IsZero() ? Currency()
                                        : RoundCurrency(n.wValorISSQN * Currency(100) / n.wBaseISSQN, 2);
}

void SituacaoInd(TNF_SERV& n, const std::string& prSituacao) {
  const std::string s = UpperCase(Trim(prSituacao));
  const bool wNormal = s == "N" || s == "U";
  n.wTipoNotaITJ = wNormal ? "N" : "C";
  n.wSitTrib = wNormal ? "N" : "C";
  n.wSitucaoSped = wNormal ? "00" : "02";
  n.wTipoNFGISS = wNormal ? "1" : "2";
}

}  // namespace uObjNFSeImport_Indaiatuba_

using namespace uObjNFSeImport_Indaiatuba_;

TObjNFSEImport_Indaiatuba::TObjNFSEImport_Indaiatuba(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfTXT;
}

std::string TObjNFSEImport_Indaiatuba::RemoveZerosAEsquerda(const std::string& prTexto) {
  const size_t i = prTexto.find_first_not_of('0');
  return i == std::string::npos ? std::string() : prTexto.substr(i);
}

std::string TObjNFSEImport_Indaiatuba::fTrataLogradouro(const std::string& prAbreviatura, bool prLayoutNovo) {
  const std::string a = UpperCase(Trim(prAbreviatura));
  if (a.empty()) return {};
  if (prLayoutNovo) {
    for (const auto& [s, n] : C_LOGRADOUROS)
      if (a == s) return n;
  } else {
    for (const auto& [s, n] : cLogradourosFixo)
      if (a == s) return n;
  }
  return {};
}

std::vector<std::string> TObjNFSEImport_Indaiatuba::CamposLayoutNovo(const std::string& prLinha) {
  const std::string L = "|" + prLinha;
  std::vector<size_t> P;
  for (size_t i = 0; i < L.size(); ++i)
    if (L[i] == '|') P.push_back(i);
  // Field 34 runs to the bar that opens field 35: the 21st counted from the end of a line closed by
  // its bar (the 20th of one that is not), so a "|" inside it is text.
  const size_t wDoFim = L.back() == '|' ? 21 : 20;
  const bool w34 = P.size() >= wDoFim && P.size() - wDoFim > 33;
  std::vector<std::string> w{std::string()};
  auto Texto = [&](size_t prAbre, size_t prFecha) { return Trim(L.substr(prAbre + 1, prFecha - prAbre - 1)); };
  for (size_t k = 0; k < P.size(); ++k) {
    if (w34 && k == 33) {
      const size_t wFecha = P.size() - wDoFim;
      w.push_back(Texto(P[33], P[wFecha]));
      k = wFecha - 1;
      continue;
    }
    w.push_back(k + 1 < P.size() ? Texto(P[k], P[k + 1]) : std::string());
  }
  return w;
}

TObjNFSEImport_Indaiatuba::TLeiauteArquivo TObjNFSEImport_Indaiatuba::LeiauteDaLinha(const std::string& L) const {
  if (DigitosComoNumeroInd(Copy(L, 1, 9)) == DigitosComoNumeroInd(FInscMun)) return tlaFixo;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  if (!wEmpresa.empty()) {
    const std::string f5 = Trim(fRetornaCampoTXT(5, L, '|', true));
    if ((f5 == "T" || f5 == "P") && (SoNumeros(fRetornaCampoTXT(2, L, '|', true)) == wEmpresa ||
                                     SoNumeros(fRetornaCampoTXT(26, L, '|', true)) == wEmpresa))
      return tlaTomados;
    const size_t b = L.find('|');
    if (b != std::string::npos) {
      const size_t f = L.find('|', b + 1);
      const std::string wDepois = L.substr(b + 1, f == std::string::npos ? std::string::npos : f - b - 1);
      if (SoNumeros(Copy(wDepois, 1, 18)) == wEmpresa) return tlaNovo;
    }
  }
  return tlaAlheio;
}

TObjNFSEImport_Indaiatuba::TLeiauteArquivo TObjNFSEImport_Indaiatuba::LeiauteDaEntrada(const std::string& e) const {
  return LeiauteDaLinha(PrimeiraLinhaInd(TextoEntrada(e)));
}

bool TObjNFSEImport_Indaiatuba::fValidaArquivo() {
  FFormatoImp = tfTXT;
  const std::vector<std::string> wEntradas = EntradasLeitura();
  if (wEntradas.empty()) return true;
  for (const std::string& e : wEntradas) {
    try {
      if (LeiauteDaEntrada(e) != tlaAlheio) return true;
    } catch (const std::exception&) {
      return true;  // the reading reports the file that cannot be read
    }
  }
  if (FExibirMensagens) DlgInfOk(MsgArquivoNaoPertenceNFSe());
  return false;
}

bool TObjNFSEImport_Indaiatuba::fReconheceArquivo(std::string_view t) {
  try {
    const std::string l = PrimeiraLinhaInd(std::string(t));
    if (Copy(l, 3, 1) == "|" && Copy(l, 18, 1) == "|" && Copy(l, 26, 1) == "|") return true;
    if (!t.empty() && t[0] == '<') return false;
    const std::vector<std::string> f = TStrings_Padrao_KVT_Unificado::Split(l, '|');
    if (f.size() < 24 || f[0].empty() || !ApenasDigitos(f[0])) return false;
    const std::string d = Copy(f[6], 1, 8);
    if (Length(d) != 8 || !ApenasDigitos(d)) return false;
    auto Marca = [](const std::string& c) { return Length(c) == 1 && (c[0] < '0' || c[0] > '9'); };
    return Marca(f[22]) || Marca(f[23]);
  } catch (const std::exception&) {
    return false;
  }
}

void TObjNFSEImport_Indaiatuba::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  FFormatoImp = tfTXT;
  // Each file in the form of its own first line; a file of another company is left out, named.
  LeCadaEntradaNFSe(*this, EntradasLeitura(), [&](const std::string& prEntrada) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : prEntrada);
    TLeiauteArquivo wLeiaute = tlaAlheio;
    try {
      wLeiaute = LeiauteDaEntrada(prEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), prEntrada);
      return;
    }
    if (wLeiaute == tlaAlheio) {
      AddMensagemRecusa(MsgArquivoNaoPertenceNFSe() + " Arquivo: " + FArquivoAtual);
      return;
    }
    FLayoutNovo = wLeiaute == tlaNovo;
    FTomados = wLeiaute == tlaTomados;
    ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
  });
}

void TObjNFSEImport_Indaiatuba::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (Trim(prLinha).empty()) return;  // a blank line adds nothing
  ++FNotasNoArquivo;
  if (FLayoutNovo)
    pAdicionaNotaTXTLayoutNovo(prLinha, prNotas, prPessoas);
  else if (FTomados)
    pAdicionaNotaTXTTomados(prLinha, prNotas, prPessoas);
  else
    pAdicionaNotaTXTFixo(prLinha, prNotas, prPessoas);
}

// ---- fixed-column layout

void TObjNFSEImport_Indaiatuba::pAdicionaNotaTXTFixo(const std::string& L, TListaNotasNFSe& prNotas,
                                                     TListaPessoasNFSe& prPessoas) {
  auto C = [&L](int prPos, int prTam) { return Trim(Copy(L, prPos, prTam)); };
  auto SemZeros = [&](int prPos, int prTam) { return RemoveZerosAEsquerda(C(prPos, prTam)); };
  const std::string wNumero = SemZeros(16, 8);
  FNotaAtual = wNumero;
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wInscMunicipio = SemZeros(1, 9);
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wDtEmissao = LeDataCampo("data de emissão", Copy(L, 24, 8), fdAAAAMMDD);
  n.wChaveNFSe = n.wChaveValidacao = SemZeros(39, 9);
  const std::string wCodigo = SemZeros(56, 6);
  n.wCodServ = Copy(wCodigo, 1, 2) + "." + Copy(wCodigo, 3, 2);
  n.wVlrContabil = LeValorCampo("valor da nota", C(62, 14), cNumeroIndaiatuba);
  n.wVlrMateriais = LeValorCampo("materiais", C(76, 14), cNumeroIndaiatuba);
  n.wValorISSQN = LeValorCampo("valor do ISS", C(90, 14), cNumeroIndaiatuba);
  n.wSitTrib = Copy(L, 105, 1);
  n.wNomeCidNota = C(106, 50);
  n.wUFNota = C(156, 2);
  n.wObservacao = StringReplace(C(613, 254), "|", "\r\n", {rfReplaceAll});
  n.wVlrINSS = LeValorCampo("INSS", C(867, 14), cNumeroIndaiatuba);
  n.wValorIRRF = LeValorCampo("IRRF", C(881, 14), cNumeroIndaiatuba);
  n.wVlrCSLLRet = LeValorCampo("CSLL", C(895, 14), cNumeroIndaiatuba);
  n.wVlrCofinsRet = LeValorCampo("COFINS", C(909, 14), cNumeroIndaiatuba);
  n.wVlrPISRet = LeValorCampo("PIS", C(923, 14), cNumeroIndaiatuba);
  n.wVlrOutras = LeValorCampo("outros valores", C(937, 14), cNumeroIndaiatuba);
  n.wVlrISSRet = LeValorCampo("ISS retido", C(951, 14), cNumeroIndaiatuba);
  n.wDescServico = C(982, 2000);
  if (C(965, 8) != "00000000") {
    n.wSitTrib = "C";
    n.wTipoNFGISS = "2";
  } else {
    n.wTipoNFGISS = "1";
  }
  n.wIdCliente = DocumentoTomadorInd(C(209, 14));
  n.wFornecedor = SoNumeros(FCNPJEmpresa);
  n.wCondicao = "V";
  n.wESpecie = "NFS-e";
  n.wTipoObs = "F";
  BaseEAliquotaInd(n);
  const std::string wCliente = n.wIdCliente;
  prNotas.Obtem(wNumero) = std::move(n);

  if (prPessoas.Busca(wCliente)) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wCliente);
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdPARTICIPANTE = p.bdCNPJCPF = wCliente;
  p.bdTIPOPESSOA = wCliente.size() == 14 ? 0 : 1;
  p.bdPAIS = C(159, 50);
  p.bdNOME = C(223, 100);
  p.bdNOMCID = C(323, 50);
  p.bdUF = C(373, 2);
  p.bdBAIRRO = C(377, 50);
  p.bdENDERECO = fTrataLogradouro(C(427, 2), false) + " " + C(429, 50) + ", " + SemZeros(479, 6);
  p.bdCEP = C(485, 8);
  p.bdCOMPLEMENTO = C(493, 50);
  p.bdFONE = C(543, 10);
  p.bdEMAIL = C(553, 60);
}

// ---- new separated layout

void TObjNFSEImport_Indaiatuba::pAdicionaNotaTXTLayoutNovo(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                           TListaPessoasNFSe& prPessoas) {
  const std::vector<std::string> f = CamposLayoutNovo(prLinha);
  auto F = [&f](size_t k) { return CampoInd(f, k); };
  FNotaAtual = RemoveZerosAEsquerda(F(6));
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wInscMunicipio = RemoveZerosAEsquerda(F(3));
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wDtEmissao = LeDataCampo("data de emissão", Copy(F(7), 1, 8), fdAAAAMMDD);
  n.wChaveNFSe = n.wChaveValidacao = F(8);
  n.wCodServ = n.wCodAtvSer = CodigoServicoInd(F(10));
  n.wVlrContabil = LeValorCampo("valor da nota", F(11), cNumeroIndaiatuba);
  n.wVlrMateriais = LeValorCampo("materiais", F(12), cNumeroIndaiatuba);
  n.wValorISSQN = LeValorCampo("valor do ISS", F(13), cNumeroIndaiatuba);
  n.wCodCidNota = F(17);
  n.wVlrINSS = LeValorCampo("INSS", F(24), cNumeroIndaiatuba);
  n.wValorIRRF = LeValorCampo("IRRF", F(25), cNumeroIndaiatuba);
  n.wVlrCSLLRet = LeValorCampo("CSLL", F(26), cNumeroIndaiatuba);
  n.wVlrCofinsRet = LeValorCampo("COFINS", F(27), cNumeroIndaiatuba);
  n.wVlrPISRet = LeValorCampo("PIS", F(28), cNumeroIndaiatuba);
  n.wVlrISSRet = LeValorCampo("ISS retido", F(29), cNumeroIndaiatuba);
  n.wVlrOutras = LeValorCampo("outros valores", F(30), cNumeroIndaiatuba);
  n.wDescServico = F(33);
  n.wObservacao = StringReplace(F(34), "|", "\r\n", {rfReplaceAll});
  n.wIdCliente = DocumentoTomadorInd(F(35));
  n.wUFNota = F(45);
  n.wProduto = FProduto;
  n.wESpecie = "NFS-e";
  n.wFornecedor = SoNumeros(FCNPJEmpresa);
  n.wTipoObs = "F";
  n.wTipoLancSP = "E";
  n.wCondicao = "V";
  SituacaoInd(n, F(23));
  BaseEAliquotaInd(n);
  if (FZerarCanc && n.wSitucaoSped == "02") {
    n.pCancelaNFSe();
    n.wDescServico.clear();
  }
  const std::string wCliente = n.wIdCliente;
  prNotas.Obtem(F(8)) = std::move(n);

  if (prPessoas.Busca(wCliente)) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wCliente);
  p.bdEHCLIENTE = true;
  p.bdEHFORNECEDOR = false;
  p.bdPARTICIPANTE = p.bdCNPJCPF = wCliente;
  p.bdTIPOPESSOA = wCliente.size() == 14 ? 0 : 1;
  p.bdNOME = F(37);
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdENDERECO = fTrataLogradouro(F(38), true) + " " + F(39) + ", " + RemoveZerosAEsquerda(F(40));
  p.bdCOMPLEMENTO = F(41);
  p.bdBAIRRO = F(43);
  p.bdCODCID = F(44);
  p.bdUF = F(45);
  p.bdPAIS = F(46);
  p.bdCEP = F(47);
  p.bdEMAIL = F(48);
  p.bdFONE = F(49);
}

// ---- services issued and taken

void TObjNFSEImport_Indaiatuba::pAdicionaNotaTXTTomados(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                        TListaPessoasNFSe& prPessoas) {
  std::vector<std::string> f{std::string()};
  for (const std::string& c : TStrings_Padrao_KVT_Unificado::Split(fDecodificaUtf8NFSe(prLinha), '|'))
    f.push_back(Trim(c));
  auto F = [&f](size_t k) { return CampoInd(f, k); };
  if (F(1).empty()) return;
  FNotaAtual = RemoveZerosAEsquerda(F(10));
  const std::string wPrestador = SoNumeros(F(2)), wTomador = SoNumeros(F(26));
  const bool wEmitida = PrestadorEhEmpresa(wPrestador);
  // The note's key with its provider and number: files that number their lines alike keep their
  // notes apart, and the same note read again is the same record.
  // The note filled aside and kept once read whole: a field that does not read leaves nothing.
  TNF_SERV n;
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wIdCliente = wTomador;
  n.wFornecedor = wPrestador;
  if (!wEmitida) n.wInscMunicipio = RemoveZerosAEsquerda(F(3));
  n.wDtEmissao = LeDataCampo("data de emissão", Copy(F(7), 1, 8), fdAAAAMMDD);
  n.wCodServ = n.wCodAtvSer = CodigoServicoInd(F(8));
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wVlrContabil = LeValorCampo("valor da nota", F(14), cNumeroIndaiatuba);
  n.wVlrMateriais = LeValorCampo("materiais", F(15), cNumeroIndaiatuba);
  n.wValorISSQN = LeValorCampo("valor do ISS", F(16), cNumeroIndaiatuba);
  if (F(23) == "1") n.wVlrISSRet = n.wValorISSQN;
  n.wCodCidNota = F(20);
  n.wProduto = FProduto;
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  SituacaoInd(n, F(24));
  BaseEAliquotaInd(n);
  if (FZerarCanc && n.wSitucaoSped == "02") {
    for (Currency* v : {&n.wVlrContabil, &n.wBaseISSQN, &n.wAliqISSQN, &n.wValorISSQN, &n.wValorIRRF, &n.wVlrOutras,
                        &n.wVlrINSS, &n.wVlrMateriais, &n.wVlrPISRet, &n.wVlrCofinsRet, &n.wVlrCSLLRet, &n.wVlrISSRet})
      *v = Currency();
    n.wObservacao = "Nota fiscal cancelada";
    n.wDescServico.clear();
  }
  prNotas.Obtem(F(1) + "|" + wPrestador + "|" + F(10)) = std::move(n);

  const std::string wTerceiro = wEmitida ? wTomador : wPrestador;
  if (prPessoas.Busca(wTerceiro)) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wTerceiro);
  p.bdEHCLIENTE = wEmitida;
  p.bdEHFORNECEDOR = !wEmitida;
  p.bdNOME = wEmitida ? F(27) : F(4);
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdCODCID = F(19);
  p.bdPARTICIPANTE = p.bdCNPJCPF = wTerceiro;
  p.bdTIPOPESSOA = wTerceiro.size() == 14 ? 0 : 1;
}

namespace uObjNFSeImport_Indaiatuba_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Indaiatuba>(), true);
}  // namespace uObjNFSeImport_Indaiatuba_

}  // namespace escrita
