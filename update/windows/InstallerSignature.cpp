#include "update/windows/InstallerSignature.h"

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/OpenSslHandles.h"
#include "update/windows/PeImage.h"

namespace cw {
namespace {

constexpr std::string_view kSpcIndirectDataOid = "1.3.6.1.4.1.311.2.1.4";

// OpenSSL leaves its complaints on a per-thread queue; a failed check must not leave them to the next caller.
struct ClearOpenSslErrors {
    ~ClearOpenSslErrors() { ERR_clear_error(); }
};

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Reads one DER header of a constructed SEQUENCE at p; on success p points at its contents.
bool enterSequence(const unsigned char*& p, long available, long& length) {
    int tag = 0;
    int cls = 0;
    const int kind = ASN1_get_object(&p, &length, &tag, &cls, available);
    return kind == V_ASN1_CONSTRUCTED && tag == V_ASN1_SEQUENCE && cls == V_ASN1_UNIVERSAL;
}

// The SpcIndirectDataContent that the signature covers. Authenticode hashes its contents without
// the outer SEQUENCE tag and length, so that is what is handed back.
std::optional<std::string_view> indirectDataContent(const PKCS7* p7) {
    const PKCS7* inner = p7->d.sign ? p7->d.sign->contents : nullptr;
    if (!inner || !inner->type) return std::nullopt;
    char oid[80];
    const int oidLength = OBJ_obj2txt(oid, sizeof oid, inner->type, 1);
    if (oidLength <= 0 || std::string_view(oid, static_cast<std::size_t>(oidLength)) != kSpcIndirectDataOid)
        return std::nullopt;
    const ASN1_TYPE* value = inner->d.other;
    if (!value || value->type != V_ASN1_SEQUENCE || !value->value.sequence) return std::nullopt;

    const unsigned char* p = value->value.sequence->data;
    long length = 0;
    if (!enterSequence(p, value->value.sequence->length, length)) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
}

// SpcIndirectDataContent ::= SEQUENCE { data SpcAttributeTypeAndOptionalValue, messageDigest DigestInfo }:
// skips the first element and decodes the DigestInfo (OpenSSL's X509_SIG has that shape).
X509SigPtr signedDigestInfo(std::string_view content) {
    const auto* start = reinterpret_cast<const unsigned char*>(content.data());
    const auto* p = start;
    const long available = static_cast<long>(content.size());
    long length = 0;
    if (!enterSequence(p, available, length)) return nullptr;
    p += length;  // ASN1_get_object has checked that the element fits
    return X509SigPtr(d2i_X509_SIG(nullptr, &p, available - (p - start)));
}

X509StorePtr trustStore(const std::string& extraCaFile) {
    X509StorePtr store(X509_STORE_new());
    if (!store || X509_STORE_set_default_paths(store.get()) != 1) return nullptr;
    // A configured CA file that cannot be read fails the check rather than silently trusting less.
    if (!extraCaFile.empty() && X509_STORE_load_file(store.get(), extraCaFile.c_str()) != 1) return nullptr;
    // PKCS7_verify would otherwise ask for an e-mail signing certificate; the signer's fitness
    // for code signing is checked separately below.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    return store;
}

bool signatureVerifies(PKCS7* p7, std::string_view signedContent, X509_STORE* store) {
    BioPtr content(BIO_new_mem_buf(signedContent.data(), static_cast<int>(signedContent.size())));
    return content && PKCS7_verify(p7, nullptr, store, content.get(), nullptr, PKCS7_BINARY) == 1;
}

bool isAcceptedDigest(const EVP_MD* md) {
    const int type = EVP_MD_get_type(md);
    return type == NID_sha256 || type == NID_sha384 || type == NID_sha512;
}

bool digestMatches(std::string_view image, const AuthenticodeLayout& layout, const X509_SIG* digestInfo) {
    const X509_ALGOR* algorithm = nullptr;
    const ASN1_OCTET_STRING* expected = nullptr;
    X509_SIG_get0(digestInfo, &algorithm, &expected);
    const ASN1_OBJECT* algorithmOid = nullptr;
    X509_ALGOR_get0(&algorithmOid, nullptr, nullptr, algorithm);
    const EVP_MD* md = algorithmOid ? EVP_get_digestbyobj(algorithmOid) : nullptr;
    if (!md || !isAcceptedDigest(md) || !expected) return false;

    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return false;
    for (const std::string_view range : authenticodeDigestRanges(image, layout)) {
        if (EVP_DigestUpdate(ctx.get(), range.data(), range.size()) != 1) return false;
    }
    unsigned char actual[EVP_MAX_MD_SIZE];
    unsigned int actualLength = 0;
    if (EVP_DigestFinal_ex(ctx.get(), actual, &actualLength) != 1) return false;
    return ASN1_STRING_length(expected) == static_cast<int>(actualLength) &&
           CRYPTO_memcmp(ASN1_STRING_get0_data(expected), actual, actualLength) == 0;
}

// One-line RFC 2253 form, most specific part first, non-ASCII characters left as UTF-8.
std::optional<std::string> oneLineSubject(const X509_NAME* name) {
    BioPtr out(BIO_new(BIO_s_mem()));
    if (!out || X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return std::nullopt;
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    return std::string(text, static_cast<std::size_t>(length));
}

// The subject of the one certificate that signed, when that certificate may sign code.
std::optional<std::string> codeSignerSubject(PKCS7* p7) {
    X509StackView signers(PKCS7_get0_signers(p7, nullptr, 0));
    if (!signers || sk_X509_num(signers.get()) != 1) return std::nullopt;
    X509* signer = sk_X509_value(signers.get(), 0);
    if ((X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) && !(X509_get_extended_key_usage(signer) & XKU_CODE_SIGN))
        return std::nullopt;
    return oneLineSubject(X509_get_subject_name(signer));
}

bool verify(const std::string& path, const std::string& extraCaFile, const std::string& publisher) {
    const auto image = readWholeFile(path);
    if (!image) return false;
    const auto layout = locateAuthenticodeSignature(*image);
    if (!layout) return false;
    const auto der = authenticodeSignedData(*image, *layout);
    if (!der) return false;

    const auto* p = reinterpret_cast<const unsigned char*>(der->data());
    Pkcs7Ptr p7(d2i_PKCS7(nullptr, &p, static_cast<long>(der->size())));
    if (!p7 || !PKCS7_type_is_signed(p7.get())) return false;
    const auto content = indirectDataContent(p7.get());
    if (!content) return false;
    const X509SigPtr digestInfo = signedDigestInfo(*content);
    // The file's own digest first: it is cheap, and loading the system's trusted CAs is not.
    if (!digestInfo || !digestMatches(*image, *layout, digestInfo.get())) return false;
    const X509StorePtr store = trustStore(extraCaFile);
    return store && signatureVerifies(p7.get(), *content, store.get()) && codeSignerSubject(p7.get()) == publisher;
}

}  // namespace

bool verifyInstallerSignature(const std::string& path, const std::string& extraCaFile,
                              const std::string& publisher) noexcept {
    ClearOpenSslErrors clear;
    try {
        return verify(path, extraCaFile, publisher);
    } catch (...) {
        return false;  // out of memory reading a huge file, and the like
    }
}

}  // namespace cw
