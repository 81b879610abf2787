#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_4RSistemas_ {

// A 14-digit field that holds a CPF (no valid CNPJ, or three fillers, and its last 11 digits a valid
// CPF) gives those 11 digits.
std::string Documento4R(const std::string& prCampo, bool prTambemComZeros) {
  const std::string w = Trim(SoNumeros(prCampo));
  if (w.size() == 14 && fCPFCorreto(w.substr(3)) && (!fCGCCorreto(w) || (prTambemComZeros && w.rfind("000", 0) == 0)))
    return w.substr(3);
  return w;
}

}  // namespace uObjNFSeImport_4RSistemas_

using namespace uObjNFSeImport_4RSistemas_;

TObjNFSeImport_4RSistemas::TObjNFSeImport_4RSistemas(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfTXT;
}

bool TObjNFSeImport_4RSistemas::fReconheceArquivo(std::string_view t) {
  const size_t f = t.find_first_of("\r\n");
  const std::string l(t.substr(0, f == std::string_view::npos ? t.size() : f));
  return Length(l) <= 1800 && Copy(l, 44, 1) == "." && Copy(l, 63, 1) == ".";
}

void TObjNFSeImport_4RSistemas::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                             TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport_4RSistemas::pAdicionaNotaTXT(const std::string& L, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (Trim(L).empty()) return;
  ++FNotasNoArquivo;
  auto C = [&L](int prPos, int prTam) { return Copy(L, prPos, prTam); };
  // An amount in cents: digits, the last two the decimals; blank is 0.
  constexpr TFormaNumero cNumero4R{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
  auto Centavos = [&](const char* prCampo, int prPos, int prTam = 12) { return LeValorCampo(prCampo, C(prPos, prTam), cNumero4R); };
  const std::string wPrestador = C(1, 14), wTomador = C(158, 14);
  FNotaAtual = Trim(C(23, 10));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo)) return;
  // The side comes from the check: the other party is the taker of an issued note, the provider of
  // a taken one.
  const bool wEmitida = wTipo == tnEmitida;
  const std::string wDocPrestador = Documento4R(wPrestador, !wEmitida);
  const std::string wDocTomador = Documento4R(wTomador, wEmitida);
  const std::string wOutro = wEmitida ? wDocTomador : wDocPrestador;

  TNF_SERV n;
  n.wFornecedor = wDocPrestador;
  n.wIdCliente = wDocTomador;
  n.wDtEmissao = SoNumeros(C(15, 8));
  n.wNrDocInicial = n.wNrDocFinal = FNotaAtual;
  n.wSerie = Trim(C(33, 8));
  n.wSitTrib = n.wSitDocumento = Trim(C(41, 1));
  const std::string wAtividade = Trim(C(42, 20));
  n.wCodAtvSer = fTrataCodAtv(wAtividade, tmX_XX, true);
  n.wCodAtvUnico = fTrataCodAtv(wAtividade, tmXX_XX, true);
  n.wAliqISSQN = Converte("alíquota", Trim(C(62, 4)), [](const std::string& t) { return fRetornaAliq(t); });
  n.wVlrContabil = Centavos("valor contábil", 66);
  n.wBaseISSQN = Centavos("base do ISS", 78);
  n.wValorISSQN = Centavos("valor do ISS", 90);
  n.wVlrINSS = Centavos("INSS", 102);
  n.wValorIRRF = Centavos("IRRF", 114);
  n.wVlrAcresIR = Centavos("acréscimo do IR", 126);
  n.wCondicao = Trim(C(352, 80));
  n.wObservacao = Trim(C(434, 1000));
  n.wVlrCofinsRet = Centavos("COFINS retido", 1434);
  n.wVlrCSLLRet = Centavos("CSLL retida", 1446);
  n.wVlrPISRet = Centavos("PIS retido", 1458);
  n.wESpecie = "NFSe";
  n.wUFNota = Trim(C(332, 2));
  // Situation 4 (ISS withheld): the withheld value is required.
  if (n.wSitTrib == "4") {
    TFormaNumero f = cNumero4R;
    f.VazioZero = false;
    n.wVlrISSRet = LeValorCampo("ISS retido", C(1723, 16), f);
  }
  n.wTipoLancSP = wEmitida ? "E" : "R";
  // The same number from two providers stays two notes.
  prNotas.Obtem(C(23, 10) + "_" + wDocPrestador) = std::move(n);

  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wOutro);
  const TCLIENTES_FORNECEDORES wAnterior = p;
  (wEmitida ? p.bdEHCLIENTE : p.bdEHFORNECEDOR) = true;
  p.bdPARTICIPANTE = wOutro;
  p.bdTIPOPESSOA = Length(wOutro) == 14 ? 0 : 1;
  p.bdCNPJCPF = wOutro;
  p.bdIE = "ISENTO";
  // Name and address at 172 on are the taker's: only an issued note's other party has them.
  if (wEmitida) {
    p.bdAPELIDO = Trim(C(172, 20));
    p.bdNOME = Trim(C(172, 100));
    p.bdNOMCID = Trim(C(272, 60));
    p.bdUF = Trim(C(332, 2));
    p.bdENDERECO = Trim(C(1470, 100));
    p.bdBAIRRO = Trim(C(1590, 60));
    p.bdCOMPLEMENTO = Trim(C(1650, 60));
  }
  p.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_4RSistemas_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_4RSistemas>(), true);
}  // namespace uObjNFSeImport_4RSistemas_

}  // namespace escrita
